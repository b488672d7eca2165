// Stand-in sound until the quiz's own synthesis lands.
#include "asset_registry.h"
#include "placeholder.h"

namespace {
QByteArray make() { return assets::silentWav(300); }
} // namespace

LABWORKS_BYTES_ASSET(sound_tada, "tada.wav", make);
