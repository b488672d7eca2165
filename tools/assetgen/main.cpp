// assetgen OUTDIR NAME...: writes each named asset of the registry into OUTDIR.
// assetgen --embed FORMAT SOURCE RAWDIR NAME...: draws each named picture at its
// design size, writes its raw pixels into RAWDIR and a C++ source SOURCE that
// compiles them into the program (see platform/image_store.h) as objects of
// FORMAT, the object format of the system built for ("elf", "coff" or "wasm"); a picture
// drawn in design coordinates is also written at twice the resolution, its raw
// pixels in one zstd frame ("name@2x.zst", which the build compiles in as a
// resource and the platform unpacks itself on every system).
// Run by the build; a name nobody registered is an error, so a missing drawing
// breaks the build instead of the program.

#include "asset_registry.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <zstd.h>

namespace {

//! The object format the compiled-in pictures are assembled for.
enum class ObjectFormat { Elf, Coff, Wasm };

//! The picture \a name at its design size: drawn, or decoded from its file bytes.
QImage drawPicture(const QString &name)
{
    const auto scalable = assets::scalableRegistry().find(name);
    if (scalable != assets::scalableRegistry().end())
        return scalable->second(1.0);
    const auto it = assets::registry().find(name);
    return it == assets::registry().end() ? QImage() : QImage::fromData(it->second());
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return true;
    std::fprintf(stderr, "assetgen: cannot write %s\n", qPrintable(path));
    return false;
}

//! \a path as a quoted assembler string inside a C++ string literal.
QByteArray quotedForAssembler(const QString &path)
{
    return "\\\"" + QFile::encodeName(path) + "\\\"";
}

//! The rows of \a image, without padding, in the format painting takes as it is:
//! opaque pixels, or premultiplied ones.
QByteArray rawPixels(QImage image, QImage::Format format)
{
    image.convertTo(format);
    QByteArray pixels;
    for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)), qsizetype(image.width()) * 4);
    return pixels;
}

//! \a bytes in one zstd frame at the highest level that stays quick to unpack:
//! the pictures for high-density screens are unpacked when first shown.
QByteArray packed(const QByteArray &bytes)
{
    QByteArray frame(qsizetype(ZSTD_compressBound(size_t(bytes.size()))), Qt::Uninitialized);
    const size_t size = ZSTD_compress(frame.data(), size_t(frame.size()), bytes.constData(), size_t(bytes.size()), 19);
    if (ZSTD_isError(size))
        return {};
    frame.truncate(qsizetype(size));
    return frame;
}

//! The assembler text that defines \a symbol holding \a size bytes of the file
//! \a quotedPath, for the object format of the system built for: ELF (Linux)
//! and WebAssembly's objects take a symbol type and size; PE/COFF (Windows,
//! MinGW-w64) knows neither.
QByteArray definition(ObjectFormat format, const QByteArray &symbol, const QByteArray &quotedPath, qsizetype size)
{
    const QByteArray data = "    \"" + symbol + ":\\n.incbin " + quotedPath + "\\n";
    if (format == ObjectFormat::Coff)
        return "    \".balign 64\\n.globl " + symbol + "\\n\"\n" + data + "\"\n";
    return "    \".balign 64\\n.globl " + symbol + "\\n.hidden " + symbol + "\\n.type " + symbol
           + ", @object\\n\"\n" + data + ".size " + symbol + ", " + QByteArray::number(size) + "\\n\"\n";
}

//! The assembler statement that puts \a definitions into a read-only section.
QByteArray section(ObjectFormat format, const QByteArray &definitions)
{
    // PE/COFF's assembler knows no section stack.
    if (format == ObjectFormat::Coff)
        return "asm(\".section .rdata$labworks_pictures, \\\"dr\\\"\\n\"\n" + definitions + "    \".text\\n\");\n";
    // WebAssembly's assembler knows no section stack either; its data sections
    // take no flags.
    if (format == ObjectFormat::Wasm)
        return "asm(\".section .rodata.labworks_pictures,\\\"\\\",@\\n\"\n" + definitions + "    \".text\\n\");\n";
    return "asm(\".pushsection .rodata.labworks_pictures, \\\"a\\\", @progbits\\n\"\n" + definitions
           + "    \".popsection\\n\");\n";
}

int embed(ObjectFormat format, const QString &sourcePath, const QDir &rawDir, const QStringList &names)
{
    if (!QDir().mkpath(rawDir.path())) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(rawDir.path()));
        return 1;
    }
    // Text drawn in one picture can change how the same font is drawn in the next
    // (Qt caches glyphs per font), so the drawings keep one fixed order: every
    // picture at design size, then each at twice the resolution, then the rest.
    std::map<QString, QImage> plain, doubled;
    for (const QString &name : names) {
        const auto scalable = assets::scalableRegistry().find(name);
        if (scalable != assets::scalableRegistry().end())
            plain[name] = scalable->second(1.0);
    }
    for (const QString &name : names) {
        const auto scalable = assets::scalableRegistry().find(name);
        if (scalable != assets::scalableRegistry().end())
            doubled[name] = scalable->second(2.0);
    }
    for (const QString &name : names)
        if (plain.find(name) == plain.end())
            plain[name] = drawPicture(name);

    QByteArray assembly, declarations, table;
    int failures = 0;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const QImage &image = plain[name];
        if (image.isNull()) {
            std::fprintf(stderr, "assetgen: no picture registered as %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        const bool opaque = !image.hasAlphaChannel();
        const QImage::Format pixelFormat = opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
        const QByteArray pixels = rawPixels(image, pixelFormat);
        const auto sharp = doubled.find(name);
        if (sharp != doubled.end()) {
            const QString file = QString(name).replace(QStringLiteral(".png"), QStringLiteral("@2x.zst"));
            const QByteArray frame = packed(rawPixels(sharp->second, pixelFormat));
            if (frame.isEmpty() || !writeFile(rawDir.absoluteFilePath(file), frame))
                ++failures;
        }
        const QString rawPath = rawDir.absoluteFilePath(name + QStringLiteral(".raw"));
        if (rawPath.contains(u'"') || rawPath.contains(u'\\')) {
            std::fprintf(stderr, "assetgen: cannot embed from a path with quotes or backslashes: %s\n",
                         qPrintable(rawPath));
            ++failures;
            continue;
        }
        if (!writeFile(rawPath, pixels)) {
            ++failures;
            continue;
        }
        const QByteArray symbol = "labworks_picture_" + QByteArray::number(i);
        const QByteArray hash = QCryptographicHash::hash(pixels, QCryptographicHash::Sha1).toHex();
        // The hash is part of the compiled text, so a compiler cache cannot hand
        // back an object holding older pixels.
        const QByteArray comment = "    \"# " + name.toUtf8() + " " + hash + "\\n\"\n";
        assembly += comment + definition(format, symbol, quotedForAssembler(rawPath), pixels.size());
        declarations += "extern const unsigned char " + symbol + "[];\n";
        table += "    {\":/pictures/" + name.toUtf8() + "\", " + QByteArray::number(image.width()) + ", "
                 + QByteArray::number(image.height()) + ", QImage::"
                 + (opaque ? "Format_RGB32" : "Format_ARGB32_Premultiplied") + ", " + symbol + "},\n";
    }
    if (failures)
        return 1;
    const QByteArray source =
        "// Generated by assetgen: the program's pictures at design size, raw.\n"
        "#include \"image_store.h\"\n\n"
        "#include <iterator>\n\n"
        + section(format, assembly) + "\n"
        "extern \"C\" {\n" + declarations + "}\n\n"
        "namespace {\n"
        "const image_store::Embedded pictures[] = {\n" + table + "};\n"
        "[[maybe_unused]] const bool registered = (image_store::registerEmbedded(pictures, std::size(pictures)), true);\n"
        "} // namespace\n";
    return writeFile(sourcePath, source) ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv); // fonts need a GUI application
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args.at(1) == QLatin1String("--embed")) {
        const QString format = args.at(2);
        const std::map<QString, ObjectFormat> formats{{QStringLiteral("elf"), ObjectFormat::Elf},
                                                      {QStringLiteral("coff"), ObjectFormat::Coff},
                                                      {QStringLiteral("wasm"), ObjectFormat::Wasm}};
        const auto known = formats.find(format);
        if (known == formats.end()) {
            std::fprintf(stderr, "assetgen: no object format %s (elf, coff or wasm)\n", qPrintable(format));
            return 2;
        }
        return embed(known->second, args.at(3), QDir(args.at(4)), args.mid(5));
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: assetgen OUTDIR NAME... | assetgen --embed elf|coff|wasm SOURCE RAWDIR NAME...\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "assetgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    int failures = 0;
    for (const QString &name : args.mid(2)) {
        QByteArray bytes;
        if (name.contains(QStringLiteral("@2x."))) {
            // The double-resolution variant of a picture drawn in design coordinates.
            const auto it = assets::scalableRegistry().find(QString(name).remove(QStringLiteral("@2x")));
            if (it != assets::scalableRegistry().end())
                bytes = assets::encodeImage(it->second(2.0), "PNG");
        } else {
            const auto it = assets::registry().find(name);
            if (it != assets::registry().end())
                bytes = it->second();
        }
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "assetgen: no asset registered as %s\n", qPrintable(name));
            ++failures;
            continue;
        }
        if (!writeFile(out.filePath(name), bytes))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
