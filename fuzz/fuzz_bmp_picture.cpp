// libFuzzer target: the quiz's run-time pictures as TImage::LoadFromFile decodes
// them (DecodePicture with the format "bmp", no sniffing), on arbitrary bytes in
// memory. A picture that decodes must have a size and pixels that can be read in
// full and turned into the pixmap the control shows; one that does not decode
// must come back null, never half made.
//
// Run: fuzz/run.sh fuzz_bmp_picture 10000000

#include "picture_file.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPixmap>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Where the pixel walk leaves its sum, so that it is not optimised away.
volatile quint32 pixelChecksum = 0;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // A pixmap needs the GUI application; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    // Qt warns once per refused picture; the verdict is what is checked.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    const QImage image = DecodePicture(buffer, "bmp");
    if (image.isNull()) {
        if (image.width() != 0 || image.height() != 0)
            std::abort();
        return 0;
    }
    if (image.width() <= 0 || image.height() <= 0 || image.sizeInBytes() < qsizetype(image.width()) * image.height() / 8) {
        std::fprintf(stderr, "a decoded picture of %d x %d with %lld bytes\n", image.width(), image.height(),
                     static_cast<long long>(image.sizeInBytes()));
        std::abort();
    }
    // A run-length file of a few bytes may declare a picture of many millions of
    // pixels, which Qt decodes (within its allocation limit) and converts slowly
    // but correctly; the walk and the pixmap are left to pictures of a size a
    // screen can show, so such inputs do not trip the time limit.
    if (qint64(image.width()) * image.height() > 4096 * 4096)
        return 0;
    // Every byte of every line must lie in memory the image owns (the address
    // sanitizer watches), then the pixmap the control would draw is made.
    quint32 sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (qsizetype x = 0; x < image.bytesPerLine(); ++x)
            sum += line[x];
    }
    const QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.size() != image.size())
        std::abort();
    pixelChecksum = sum;
    return 0;
}
