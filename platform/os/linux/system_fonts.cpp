#include "system_fonts.h"

#include <QLibraryInfo>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

//! fontconfig's configuration, read beside the start. Qt reads it at the first
//! text it lays out, on the main thread in the middle of making the windows;
//! read here first, Qt finds it ready. fontconfig initialises itself safely from
//! any thread, and should Qt come first after all, both simply read it.
class EarlyConfiguration
{
public:
    void start()
    {
        if (!m_reader.joinable())
            m_reader = std::thread([] { FcInit(); });
    }

    void wait()
    {
        if (m_reader.joinable())
            m_reader.join();
    }

    // A process that never made its application object still ends cleanly.
    ~EarlyConfiguration() { wait(); }

private:
    std::thread m_reader;
};

EarlyConfiguration earlyConfiguration;

} // namespace

namespace system_fonts {

void prepare()
{
    earlyConfiguration.start();
}

void addBundled()
{
    // The stand-ins come from Debian's font packages, which the package depends on.
    // Qt's connection to the display takes longer than fontconfig's reading, so
    // this hardly ever waits; it keeps the thread from outliving the start.
    earlyConfiguration.wait();
}

QStringList families(const QString &family)
{
    // No design family is installed on Debian: the substitution table resolves
    // each to its stand-in.
    return {family};
}

QString qtTranslations()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace system_fonts
