"""A small WebDriver BiDi client for Debian's headless Firefox ESR: starts the
browser with a fresh profile that reaches nothing but 127.0.0.1, opens a session
over the WebSocket at ws://127.0.0.1:PORT/session and sends it commands,
keeping the events it reports.

    with Firefox() as firefox:
        context = firefox.context()
        firefox.send("browsingContext.navigate", context=context, url=url, wait="complete")
        firefox.evaluate(context, "document.title")
"""

import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websocket


class BidiError(Exception):
    pass


def find_firefox():
    for name in (os.environ.get("LABWORKS_FIREFOX"), "firefox-esr", "firefox"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


# The profile's preferences: no updates, telemetry, studies, safe-browsing lists,
# remote settings, captive-portal or connectivity checks, and every connection
# but to 127.0.0.1 (which Firefox never sends through a proxy) goes to a proxy
# that is not there.
PREFERENCES = {
    "app.update.enabled": False,
    "app.update.auto": False,
    "app.update.checkInstallTime": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.unified": False,
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.server": "",
    "browser.ping-centre.telemetry": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.provider.google.updateURL": "",
    "browser.safebrowsing.provider.google4.updateURL": "",
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "services.settings.server": "http://127.0.0.1:9/",
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.prefetch-next": False,
    "network.http.speculative-parallel-limit": 0,
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.socks": "127.0.0.1",
    "network.proxy.socks_port": 9,
    "network.proxy.socks_remote_dns": True,
    "network.proxy.allow_hijacking_localhost": False,
    "extensions.update.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "media.gmp-manager.updateEnabled": False,
    "browser.region.update.enabled": False,
    "browser.search.update": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.newtabpage.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "geo.enabled": False,
}


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Firefox:
    def __init__(self, width=1280, height=900):
        self.width, self.height = width, height
        self.next_id = 0
        self.events = []

    def __enter__(self):
        firefox = find_firefox()
        if not firefox:
            raise FileNotFoundError("no Firefox (Debian's firefox-esr package)")
        self.profile = tempfile.mkdtemp(prefix="labworks-firefox.")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in sorted(PREFERENCES.items()):
                f.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        self.port = _free_port()
        env = dict(os.environ, MOZ_HEADLESS="1", MOZ_HEADLESS_WIDTH=str(self.width),
                   MOZ_HEADLESS_HEIGHT=str(self.height), MOZ_CRASHREPORTER_DISABLE="1")
        env.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
        self.log = open(os.path.join(self.profile, "firefox.log"), "w+")
        self.process = subprocess.Popen(
            [firefox, "--headless", "--no-remote", "--remote-debugging-port=%d" % self.port,
             "--profile", self.profile, "--window-size=%d,%d" % (self.width, self.height)],
            stdout=self.log, stderr=subprocess.STDOUT, env=env)
        deadline = time.monotonic() + 90
        while True:
            try:
                self.socket = websocket.create_connection("ws://127.0.0.1:%d/session" % self.port, timeout=60,
                                                          suppress_origin=True)
                break
            except (ConnectionError, OSError, websocket.WebSocketException):
                if self.process.poll() is not None or time.monotonic() > deadline:
                    raise RuntimeError("Firefox did not start (exit %s): %s" % (self.process.poll(), self.output()))
                time.sleep(0.1)
        self.session = self.send("session.new", capabilities={})
        return self

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()[-3000:]

    def __exit__(self, *exc):
        # The session ends first, so that Firefox closes by itself; it is made to
        # if it does not.
        for close in (lambda: self.send("session.end", timeout=10), self.socket.close):
            with contextlib.suppress(Exception):
                close()
        self.process.terminate()
        with contextlib.suppress(subprocess.TimeoutExpired):
            self.process.wait(15)
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    @property
    def version(self):
        caps = self.session.get("capabilities", {})
        return "%s %s" % (caps.get("browserName"), caps.get("browserVersion"))

    def send(self, method, timeout=60, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no answer to %s within %d s" % (method, timeout))
            self.socket.settimeout(left)
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                continue
            if message.get("type") == "event":
                self.events.append(message)
            elif message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise BidiError("%s: %s: %s" % (method, message.get("error"), message.get("message")))
                return message.get("result", {})

    def context(self):
        """The browsing context of the window Firefox opened."""
        return self.send("browsingContext.getTree")["contexts"][0]["context"]

    def evaluate(self, context, expression, timeout=60):
        """The value of \a expression, as JSON gives it (promises awaited)."""
        reply = self.send("script.evaluate", timeout=timeout, expression=expression, awaitPromise=True,
                          target={"context": context}, serializationOptions={"maxObjectDepth": 8},
                          resultOwnership="none")
        if reply.get("type") == "exception":
            raise BidiError("%s: %s" % (expression[:80], json.dumps(reply.get("exceptionDetails"))[:800]))
        return deserialize(reply["result"])

    def wait_for(self, context, expression, timeout=60, interval=0.05, what=None):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(context, expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("never true within %d s: %s" % (timeout, what or expression))
            time.sleep(interval)

    def click(self, context, x, y):
        self.send("input.performActions", context=context, actions=[{
            "type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
            "actions": [{"type": "pointerMove", "x": int(round(x)), "y": int(round(y)), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]}])

    def type_text(self, context, text):
        keys = []
        for char in text:
            keys += [{"type": "keyDown", "value": char}, {"type": "keyUp", "value": char}]
        self.send("input.performActions", context=context, actions=[{"type": "key", "id": "keyboard",
                                                                      "actions": keys}])


def deserialize(value):
    """A BiDi remote value as plain Python."""
    kind = value.get("type")
    if kind in ("undefined", "null"):
        return None
    if kind in ("string", "number", "boolean"):
        return value.get("value")
    if kind == "array":
        return [deserialize(v) for v in value.get("value", [])]
    if kind == "object":
        return {k if isinstance(k, str) else deserialize(k): deserialize(v) for k, v in value.get("value", [])}
    return value.get("value")
