// Renders a Markdown document (the teacher's guide) as a page of HTML at build
// time, with Qt's own Markdown reader: the package installs the page beside the
// Markdown, and the desktop entry's action opens it in the user's browser.
// Links and pictures keep their relative addresses.
//   guidehtml IN.md OUT.html

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>

#include <cstdio>

namespace {

QString firstHeading(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        if (block.blockFormat().headingLevel() > 0)
            return block.text();
    return {};
}

//! Qt writes a page of its own rich-text dialect; a browser wants the language
//! and the character set said, and pictures no wider than the window.
QString forBrowsers(QString html)
{
    html.replace(QStringLiteral("<html>"), QStringLiteral("<html lang=\"uk\">"));
    if (!html.contains(QLatin1String("charset")))
        html.replace(QStringLiteral("<head>"), QStringLiteral("<head><meta charset=\"utf-8\" />"));
    // The body's font is the build machine's; the reader's browser has its own.
    html.replace(QRegularExpression(QStringLiteral("<body style=\"[^\"]*\">")), QStringLiteral("<body>"));
    html.replace(QStringLiteral("</head>"),
                 QStringLiteral("<style>body { font-family: sans-serif; max-width: 60em; margin: 1em auto;"
                                " padding: 0 1em; } img { max-width: 100%; height: auto; }"
                                " table { border-collapse: collapse; } td, th { padding: 0.2em 0.5em; }"
                                "</style></head>"));
    return html;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // the document's fonts need a GUI application
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: guidehtml IN.md OUT.html\n");
        return 2;
    }
    QFile in(args.at(1));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "guidehtml: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QTextDocument document;
    document.setMarkdown(QString::fromUtf8(in.readAll()), QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, firstHeading(document));

    QFile out(args.at(2));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(forBrowsers(document.toHtml()).toUtf8()) < 0 || !out.flush()) {
        std::fprintf(stderr, "guidehtml: cannot write %s\n", qPrintable(args.at(2)));
        return 1;
    }
    return 0;
}
