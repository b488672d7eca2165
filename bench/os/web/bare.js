// Starts the yardstick of bench_web.py in its page as dist/web/start.js starts
// the program: Qt's loader, the page's screen; the entry function is named by
// the page.
'use strict';

(function () {
    const status = document.getElementById('status');
    qtLoad({
        qt: {
            entryFunction: globalThis[document.currentScript.dataset.entry],
            containerElements: [document.getElementById('screen')],
            onLoaded: function () { status.hidden = true; },
        },
    }).catch(function (error) {
        console.error(error);
        status.textContent = 'Не вдалося запустити.';
    });
})();
