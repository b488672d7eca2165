"""A small client of the DevTools protocol for Debian's headless Chromium: starts
the browser with a fresh profile, opens one page and sends it commands, keeping
every event it reports (console messages, requests, exceptions) for the tests.

    with Browser() as browser:
        page = browser.page("http://127.0.0.1:8080/")
        page.evaluate("document.title")
"""

import json
import os
import shutil
import subprocess
import tempfile
import time

import websocket


class ProtocolError(Exception):
    pass


def find_chromium():
    for name in (os.environ.get("LABWORKS_CHROMIUM"), "chromium", "chromium-browser", "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    return None


class Page:
    """One page (a target attached in flat mode) of the browser."""

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session
        self.events = []

    def send(self, method, timeout=60, **params):
        return self.browser.send(method, params, session=self.session, timeout=timeout)

    def evaluate(self, expression, timeout=60, await_promise=True):
        reply = self.send("Runtime.evaluate", timeout=timeout, expression=expression,
                          returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in reply:
            raise ProtocolError("%s: %s" % (expression[:80], json.dumps(reply["exceptionDetails"])[:800]))
        return reply["result"].get("value")

    def wait_for(self, expression, timeout=60, interval=0.05, what=None):
        """Polls the expression until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("never true within %d s: %s" % (timeout, what or expression))
            self.browser.pump(interval)

    def events_named(self, method):
        return [e["params"] for e in self.events if e["method"] == method]


class Browser:
    def __init__(self, width=1280, height=900, extra_args=()):
        self.width, self.height = width, height
        self.extra_args = list(extra_args)
        self.next_id = 0
        self.pages = {}
        self.loose_events = []

    def __enter__(self):
        chromium = find_chromium()
        if not chromium:
            raise FileNotFoundError("no chromium (Debian's chromium package)")
        self.profile = tempfile.mkdtemp(prefix="labworks-chromium.")
        args = [chromium, "--headless", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-extensions", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required",
                "--user-data-dir=" + self.profile, "--remote-debugging-port=0",
                "--window-size=%d,%d" % (self.width, self.height)] + self.extra_args
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")   # Chromium refuses to start as root otherwise
        args.append("about:blank")
        env = dict(os.environ)
        env.setdefault("DBUS_SESSION_BUS_ADDRESS", "disabled:")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise RuntimeError("chromium did not start (exit %s)" % self.process.poll())
            time.sleep(0.05)
        port, path = open(port_file).read().split("\n")[:2]
        self.socket = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path), timeout=60,
                                                  suppress_origin=True)
        return self

    def __exit__(self, *exc):
        try:
            self.socket.close()
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _receive(self, timeout):
        self.socket.settimeout(timeout)
        try:
            message = json.loads(self.socket.recv())
        except websocket.WebSocketTimeoutException:
            return None
        if "method" in message:
            page = self.pages.get(message.get("sessionId"))
            (page.events if page else self.loose_events).append(message)
        return message

    def pump(self, seconds):
        """Takes in the events that arrive within \a seconds."""
        deadline = time.monotonic() + seconds
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                return
            self._receive(left)

    def send(self, method, params=None, session=None, timeout=60):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.socket.send(json.dumps(message))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise TimeoutError("no answer to %s within %d s" % (method, timeout))
            reply = self._receive(left)
            if reply and reply.get("id") == self.next_id:
                if "error" in reply:
                    raise ProtocolError("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})

    def page(self, url=None, scale=1, init_script=None):
        """A new page, with the network, console and page events on; opens \a url."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        self.pages[session] = page
        for domain in ("Page", "Runtime", "Network", "Log"):
            page.send(domain + ".enable")
        page.send("Network.setCacheDisabled", cacheDisabled=True)
        page.send("Emulation.setDeviceMetricsOverride", width=self.width, height=self.height,
                  deviceScaleFactor=scale, mobile=False)
        if init_script:
            page.send("Page.addScriptToEvaluateOnNewDocument", source=init_script)
        if url:
            page.send("Page.navigate", url=url)
        return page
