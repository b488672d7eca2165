"""What the browser suite needs of the page in any engine: the site served on
127.0.0.1 from a thread, and the page's script expressions that find Qt's
windows and read what Qt drew into them.

Qt for the web puts each window into `#qt-shadow-container`'s shadow root as a
`.qt-window` div (its title bar is HTML, `.title-bar`) holding one canvas,
`canvas.qt-window-content`, the client area, into which Qt puts the window's
backing store pixel for pixel: the canvas is as large as the window in device
pixels, and its own pixels are exactly what Qt drew.

    with Site(folder) as site:
        ...navigate to site.url, evaluate LOADED until true...
"""

import base64
import functools
import http.server
import io
import threading

# True once the loader has started the program and a window is on the page.
LOADED = ("(function(){ const s = document.getElementById('status');"
          " const root = document.querySelector('#qt-shadow-container')?.shadowRoot;"
          " return !!(s && s.hidden && root && root.querySelector('.qt-window')); })()")

# The windows shown now, each with its title, its canvas's place on the page
# (CSS pixels) and the canvas's own size (device pixels).
SHOWN = r"""(function(){
  const root = document.querySelector('#qt-shadow-container')?.shadowRoot;
  if (!root) return [];
  return [...root.querySelectorAll('.qt-window')].filter(w => getComputedStyle(w).display !== 'none')
    .map(w => { const c = w.querySelector('canvas.qt-window-content'); const r = c.getBoundingClientRect();
      return {title: w.querySelector('.title-bar')?.textContent || '', x: r.x, y: r.y,
              width: r.width, height: r.height, pixelWidth: c.width, pixelHeight: c.height}; });
})()"""

# Resolves once the page has drawn two more frames: Qt paints what its windows
# were told on the page's next animation frame.
PAINTED = "new Promise(done => requestAnimationFrame(() => requestAnimationFrame(() => done(true))))"

# The only shown window's canvas as a PNG data URL: the canvas's own pixels,
# lossless (every pixel Qt draws is opaque).
CANVAS_PNG = r"""(function(){
  const root = document.querySelector('#qt-shadow-container').shadowRoot;
  const shown = [...root.querySelectorAll('.qt-window')].filter(w => getComputedStyle(w).display !== 'none');
  if (shown.length !== 1) return null;
  return shown[0].querySelector('canvas.qt-window-content').toDataURL('image/png');
})()"""


def image_from_data_url(url):
    """The PIL image of a `data:image/png;base64,...` URL, as RGBA."""
    from PIL import Image
    header, _, data = url.partition(",")
    if not header.startswith("data:image/png;base64"):
        raise ValueError("not a PNG data URL: %s" % header[:40])
    return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGBA")


class _Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class Site:
    """The site's folder served on 127.0.0.1 on a free port, from a thread."""

    def __init__(self, folder):
        self.folder = folder

    def __enter__(self):
        handler = functools.partial(_Handler, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.origin = "http://127.0.0.1:%d" % self.server.server_address[1]
        self.url = self.origin + "/"
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()
