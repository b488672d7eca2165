// Starts Labworks in the page: the quiz's five files are fetched from this site
// into the working folder of the program's file system (a file the site lacks is
// left out, and the program reports it as on a desktop), then Qt's loader starts
// the program on the page's screen. When the program ends (its main window's
// "Вихід"), the page says so.
'use strict';

(function () {
    const status = document.getElementById('status');
    const screen = document.getElementById('screen');
    const files = ['0.bmp', '11.bmp', 'ding.wav', 'tada.wav', 'chord.wav'];
    const program = '/labworks';

    const say = function (text) {
        status.textContent = text;
        status.hidden = false;
    };

    // The files' bytes, fetched before the program starts; a missing one is null.
    const fetched = Promise.all(files.map(function (name) {
        return fetch(name, { credentials: 'omit' })
            .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
            .catch(function () { return null; });
    }));

    const putFiles = function (instance) {
        // The program's own file, whose name is its title (the error dialog's
        // caption), as a desktop program's is: Qt takes the name from it only
        // when the file exists.
        instance.FS.writeFile(program, '');
        instance.addRunDependency('labworks-files');
        fetched.then(function (contents) {
            contents.forEach(function (bytes, i) {
                if (bytes !== null)
                    instance.FS.writeFile(files[i], new Uint8Array(bytes));
            });
            instance.removeRunDependency('labworks-files');
        });
    };

    qtLoad({
        thisProgram: program,
        preRun: [putFiles],
        qt: {
            entryFunction: globalThis.labworks_entry,
            containerElements: [screen],
            onLoaded: function () { status.hidden = true; },
            onExit: function (exit) {
                screen.hidden = true;
                if (exit.crashed)
                    say('Labworks зупинилася через помилку. Оновіть сторінку, щоб почати знову.');
                else
                    say('Роботу з Labworks завершено. Оновіть сторінку, щоб почати знову.');
            },
        },
    }).catch(function (error) {
        console.error(error);
        say('Labworks не вдалося запустити в цьому браузері.');
    });
})();
