#include "image_store.h"

#include <QHash>

namespace image_store {

namespace {
QHash<QString, const Embedded *> &catalogue()
{
    static QHash<QString, const Embedded *> table;
    return table;
}
} // namespace

void registerEmbedded(const Embedded *table, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        catalogue().insert(QString::fromLatin1(table[i].path), &table[i]);
}

QImage embedded(const QString &path)
{
    const Embedded *picture = catalogue().value(path);
    if (!picture)
        return {};
    return QImage(picture->bits, picture->width, picture->height, qsizetype(picture->width) * 4, picture->format);
}

} // namespace image_store
