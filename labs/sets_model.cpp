/*
 * Turns a pupil set into names by testing each index in ascending order.
 */
#include "sets_model.h"

namespace sets {

QStringList ListMembers(PupilSet set)
{
    QStringList lines;
    for (int element = 0; element < PupilCount; ++element)
        if (set.contains(element))
            lines.append(Pupils[element].toString());
    return lines;
}

} // namespace sets
