// The program's own sounds on the web: the page's Web Audio plays the WAV file,
// decoded and started asynchronously by the browser, so a sound never holds up
// a handler or a tick. There is no module to load and no thread of ours: the
// calls return at once, and the browser's audio thread does the playing. As on
// the desktop, a new sound cuts off the one still playing and only the latest
// request counts (one still being decoded is dropped when another comes).
// Browsers start audio only after the pupil's first click, tap or key on the
// page; a sound asked for before that stays silent.

#include "sound_module_sink.h"

#include <QFile>

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

// The player lives on the module object: one audio context for the page, made on
// the first sound or the pupil's first gesture (whichever comes first), and the
// number of the latest request.
EM_JS(void, labworks_sound_prepare, (), {
    if (Module.labworksSound)
        return;
    const player = { context: null, source: null, latest: 0 };
    player.audio = function() {
        if (!player.context) {
            const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
            if (!Context)
                return null;
            player.context = new Context();
        }
        if (player.context.state === 'suspended')
            player.context.resume().catch(function() {});
        return player.context;
    };
    player.silence = function() {
        if (player.source) {
            try { player.source.stop(); } catch (e) {}
            player.source.disconnect();
            player.source = null;
        }
    };
    const unlock = function() { player.audio(); };
    for (const type of ['pointerdown', 'keydown', 'touchend'])
        document.addEventListener(type, unlock, { capture: true, passive: true });
    Module.labworksSound = player;
});

EM_JS(void, labworks_sound_play, (const char *bytes, int size), {
    const player = Module.labworksSound;
    const context = player.audio();
    if (!context)
        return;
    const request = ++player.latest;
    player.silence();
    // A copy: the program's memory may move or be reused before decoding ends.
    const wave = HEAPU8.slice(bytes, bytes + size).buffer;
    context.decodeAudioData(wave).then(function(buffer) {
        if (request !== player.latest)
            return;
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        source.onended = function() {
            if (player.source === source)
                player.source = null;
        };
        player.source = source;
        source.start();
    }).catch(function() {});
});

EM_JS(void, labworks_sound_stop, (), {
    const player = Module.labworksSound;
    ++player.latest;
    player.silence();
});

class SoundModuleSink::Thread
{
};

SoundModuleSink::SoundModuleSink(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
    labworks_sound_prepare();
}

SoundModuleSink::~SoundModuleSink() = default;

QString SoundModuleSink::besideProgram()
{
    return QStringLiteral("Web Audio");
}

void SoundModuleSink::play(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        labworks_sound_stop();
        return;
    }
    const QByteArray wave = file.readAll();
    labworks_sound_play(wave.constData(), int(wave.size()));
}

void SoundModuleSink::stop()
{
    labworks_sound_stop();
}

bool SoundModuleSink::end(QDeadlineTimer)
{
    labworks_sound_stop();
    return true;
}

void SoundModuleSink::setEndWhenHung(std::function<void()> end)
{
    m_endWhenHung = std::move(end);
}

void SoundModuleSink::endProcess(int exitCode) noexcept
{
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

bool SoundModuleSink::startingThread()
{
    return false;
}
