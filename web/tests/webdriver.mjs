// WebKit for the tests: Debian's WebKitWebDriver (W3C WebDriver over HTTP) driving WebKitGTK's
// MiniBrowser on an Xvfb display of its own, behind the few puppeteer calls the tests make, so
// that a test reads the same in every engine. browsers.mjs lists what is offered.
import { spawn } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

const miniBrowser = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";
const defaultTimeout = 30000;
const commandTimeout = 2 * defaultTimeout;

// MiniBrowser's toolbar would keep its window at least 447 px wide; without padding, margins and
// text it lets the page's view shrink to a phone's width.
const flatToolbar = "* { min-width: 0; min-height: 0; padding: 0; margin: 0; border-width: 0; font-size: 1px; }\n";

// The W3C code points of the keys that are not characters.
const keyCodes = {
  Enter: "\uE006",
  Tab: "\uE004",
  Backspace: "\uE003",
  Delete: "\uE017",
  Escape: "\uE00C",
  Home: "\uE011",
  End: "\uE010",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
  Shift: "\uE008",
  Control: "\uE009",
};

function keyCode(key) {
  if (key in keyCodes) return keyCodes[key];
  if ([...key].length === 1) return key;
  throw new Error(`no WebDriver key for ${JSON.stringify(key)}`);
}

// The puppeteer form of a function and its arguments as a WebDriver script.
const callOf = (fn) =>
  typeof fn === "string" ? `return (${fn});` : `return (${fn}).apply(null, arguments);`;

async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

function startXvfb() {
  // -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
  const xvfb = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "2048x4096x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "pipe", "pipe"],
  });
  let errors = "";
  xvfb.stderr.on("data", (data) => (errors += data));
  return new Promise((resolve, reject) => {
    let display = "";
    xvfb.stdio[3].on("data", (data) => {
      display += data;
      if (display.endsWith("\n")) resolve({ xvfb, display: `:${display.trim()}` });
    });
    xvfb.on("error", reject);
    xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${errors}`)));
  });
}

function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const ended = new Promise((resolve) => child.once("exit", resolve));
  child.kill();
  return ended;
}

const groupAlive = (group) => {
  try {
    process.kill(-group, 0);
    return true;
  } catch {
    return false;
  }
};

// The driver leads a process group of its own, which the browser and WebKit's helper processes
// join; the session is over once the whole group has ended.
async function stopGroup(leader) {
  const group = leader.pid;
  for (const [signal, wait] of [["SIGTERM", 5000], ["SIGKILL", 5000]]) {
    if (!groupAlive(group)) return;
    process.kill(-group, signal);
    const deadline = Date.now() + wait;
    while (groupAlive(group) && Date.now() < deadline) await sleep(50);
  }
}

class WebDriverError extends Error {}

// Whether the error ends a call because WebKitGTK's page process died: MiniBrowser's last words,
// which a WebDriverError carries.
export const pageProcessDied = (error) => /WebProcess CRASHED/.test(String(error?.message));

class Client {
  constructor(port, lastWords) {
    this.port = port;
    this.lastWords = lastWords;
  }

  send(method, path, body) {
    const payload = body === undefined ? undefined : JSON.stringify(body);
    return new Promise((resolve, reject) => {
      const call = request(
        {
          host: "127.0.0.1",
          port: this.port,
          method,
          path,
          headers: payload === undefined ? {} : { "Content-Type": "application/json; charset=utf-8" },
        },
        (response) => {
          const chunks = [];
          response.on("data", (chunk) => chunks.push(chunk));
          response.on("end", () => {
            const { value } = JSON.parse(Buffer.concat(chunks).toString("utf8") || "{}");
            if (response.statusCode >= 400) {
              const words = this.lastWords().trim();
              reject(
                new WebDriverError(
                  `WebDriver ${method} ${path}: ${value?.error}: ${value?.message}` +
                    (words === "" ? "" : `\nthe browser's last words:\n${words}`),
                ),
              );
            } else resolve(value);
          });
        },
      );
      call.on("error", reject);
      // A browser that has died leaves the driver waiting for it: an answer late by far is none.
      call.setTimeout(commandTimeout, () =>
        call.destroy(new Error(`WebDriver ${method} ${path}: no answer in ${commandTimeout} ms`)),
      );
      call.end(payload);
    });
  }
}

class Keyboard {
  constructor(page) {
    this.page = page;
  }

  async #keys(actions) {
    await this.page.command("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  }

  type(text) {
    return this.#keys([...text].flatMap((key) => [{ type: "keyDown", value: key }, { type: "keyUp", value: key }]));
  }

  press(key) {
    const value = keyCode(key);
    return this.#keys([{ type: "keyDown", value }, { type: "keyUp", value }]);
  }

  down(key) {
    return this.#keys([{ type: "keyDown", value: keyCode(key) }]);
  }

  up(key) {
    return this.#keys([{ type: "keyUp", value: keyCode(key) }]);
  }
}

class Page {
  #listeners = [];
  // The resource timing entries already reported, so that each request is reported once.
  #reported = new Set();

  constructor(browser, handle) {
    this.browser = browser;
    this.handle = handle;
    this.keyboard = new Keyboard(this);
  }

  async command(method, path, body) {
    await this.browser.switchTo(this.handle);
    return this.browser.command(method, path, body);
  }

  // Only "request", with the request's url(): WebDriver shows no network, so the requests are
  // read from the document's navigation and resource timing entries after each call. That
  // misses what the engine refused before asking for it (as puppeteer's event does) and data:
  // URLs, which the engine reads without a request.
  on(event, listener) {
    if (event !== "request") throw new Error(`WebKit's pages emit no "${event}" event here`);
    this.#listeners.push(listener);
  }

  async #reportRequests() {
    if (this.#listeners.length === 0) return;
    let entries;
    try {
      entries = await this.browser.command("POST", "/execute/sync", {
        script: `return performance.getEntries()
          .filter((entry) => entry.entryType === "navigation" || entry.entryType === "resource")
          .map((entry) => [performance.timeOrigin + "|" + entry.startTime + "|" + entry.name, entry.name]);`,
        args: [],
      });
    } catch (error) {
      if (error instanceof WebDriverError) return;
      throw error;
    }
    for (const [key, url] of entries) {
      if (this.#reported.has(key)) continue;
      this.#reported.add(key);
      for (const listener of this.#listeners) listener({ url: () => url });
    }
  }

  async #script(script, args) {
    const value = await this.command("POST", "/execute/sync", { script, args });
    await this.#reportRequests();
    return value;
  }

  // The driver's own commands answer once the page has come. A script that starts a navigation
  // (history.back()) answers at once: the script sent after it, while the page was being left
  // for one in the back-forward cache, had no answer in 6 of 73 trials.
  async #navigate(path, body) {
    await this.browser.switchTo(this.handle);
    await this.#reportRequests();
    await this.command("POST", path, body);
    await this.#reportRequests();
  }

  goto(url) {
    return this.#navigate("/url", { url });
  }

  reload() {
    return this.#navigate("/refresh", {});
  }

  goBack() {
    return this.#navigate("/back", {});
  }

  title() {
    return this.command("GET", "/title");
  }

  url() {
    return this.command("GET", "/url");
  }

  evaluate(fn, ...args) {
    return this.#script(callOf(fn), args);
  }

  $eval(selector, fn, ...args) {
    return this.#script(
      `const element = document.querySelector(arguments[0]);
       if (element === null) throw new Error("no element matches " + arguments[0]);
       return (${fn})(element, ...[...arguments].slice(1));`,
      [selector, ...args],
    );
  }

  $$eval(selector, fn, ...args) {
    return this.#script(
      `return (${fn})([...document.querySelectorAll(arguments[0])], ...[...arguments].slice(1));`,
      [selector, ...args],
    );
  }

  // Polls: a page in the middle of a navigation answers with an error, which is no answer yet;
  // a page whose process has died never answers.
  async waitForFunction(fn, options = {}, ...args) {
    const { polling = 100, timeout = defaultTimeout } = options;
    const deadline = Date.now() + timeout;
    for (;;) {
      try {
        const value = await this.evaluate(fn, ...args);
        if (value) return value;
      } catch (error) {
        if (!(error instanceof WebDriverError) || pageProcessDied(error)) throw error;
      }
      if (Date.now() > deadline) throw new Error(`waited ${timeout} ms for ${fn}`);
      await sleep(typeof polling === "number" ? polling : 50);
    }
  }

  waitForSelector(selector, options = {}) {
    return this.waitForFunction((css) => document.querySelector(css) !== null, options, selector);
  }

  // The driver clicks where it finds the element. WebKit scrolls a field that has just taken the
  // focus into view only at its next rendering update, after the layout that a refusal shown on
  // leaving the field before brings: a click that came sooner landed beside the element.
  async click(selector) {
    await this.#painted();
    const element = await this.command("POST", "/element", { using: "css selector", value: selector });
    await this.command("POST", `/element/${Object.values(element)[0]}/click`, {});
    await this.#reportRequests();
  }

  // The window is sized so that the page's view, without the browser's toolbar, has the size.
  async setViewport({ width, height }) {
    for (let attempt = 0; attempt < 10; ++attempt) {
      const window = await this.command("GET", "/window/rect");
      const view = await this.viewport();
      if (view.width === width && view.height === height) return;
      // A window just opened can report a size smaller than its view's until it is shown.
      if (window.width < view.width || window.height < view.height) {
        await sleep(100);
        continue;
      }
      await this.command("POST", "/window/rect", {
        width: width + window.width - view.width,
        height: height + window.height - view.height,
      });
    }
    const view = await this.viewport();
    if (view.width !== width || view.height !== height) {
      throw new Error(`the view is ${view.width}×${view.height}, not ${width}×${height}`);
    }
  }

  viewport() {
    return this.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
  }

  // Waits until the page has been drawn again, with what is due before that: a shot right after
  // a change of the view's size can show a view not yet drawn again. With scripts off the page
  // cannot say when it has been, so a moment is given instead; a page out of sight draws nothing.
  async #painted() {
    if (!this.browser.javaScript) return sleep(500);
    await this.evaluate(
      () =>
        document.visibilityState === "hidden" ||
        new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))),
    );
  }

  // A full page is taken by making the view as tall as the document for the shot.
  async screenshot({ path, fullPage = false } = {}) {
    const view = await this.viewport();
    if (fullPage) {
      const height = await this.evaluate(() => document.documentElement.scrollHeight);
      if (height > view.height) await this.setViewport({ width: view.width, height });
    }
    await this.#painted();
    const png = Buffer.from(await this.command("GET", "/screenshot"), "base64");
    if (fullPage) await this.setViewport(view);
    if (path !== undefined) writeFileSync(path, png);
    return png;
  }

  async close() {
    await this.browser.closePage(this);
  }
}

class Browser {
  #current;
  #pages = [];
  #unused;

  constructor(client, sessionId, firstHandle, javaScript) {
    this.client = client;
    this.javaScript = javaScript;
    this.sessionId = sessionId;
    this.#current = firstHandle;
    this.#unused = firstHandle;
  }

  command(method, path, body) {
    return this.client.send(method, `/session/${this.sessionId}${path}`, body);
  }

  async switchTo(handle) {
    if (this.#current === handle) return;
    await this.command("POST", "/window", { handle });
    this.#current = handle;
  }

  async newPage() {
    let handle = this.#unused;
    this.#unused = undefined;
    if (handle === undefined) ({ handle } = await this.command("POST", "/window/new", { type: "tab" }));
    const page = new Page(this, handle);
    this.#pages.push(page);
    return page;
  }

  pages() {
    return Promise.resolve([...this.#pages]);
  }

  // The session ends with its last window, so the last page stays open until the session ends.
  async closePage(page) {
    this.#pages = this.#pages.filter((open) => open !== page);
    if (this.#pages.length === 0) {
      this.#unused = page.handle;
      await page.goto("about:blank");
      return;
    }
    await this.switchTo(page.handle);
    await this.command("DELETE", "/window");
    // A new window is opened from the current one, which must be open.
    this.#current = undefined;
    await this.switchTo(this.#pages[0].handle);
  }
}

async function waitForDriver(client, driver) {
  const deadline = Date.now() + 10000;
  for (;;) {
    if (driver.exitCode !== null) throw new Error(`WebKitWebDriver ended (${driver.exitCode})`);
    try {
      const status = await client.send("GET", "/status");
      if (status.ready) return;
    } catch {
      // Not listening yet.
    }
    if (Date.now() > deadline) throw new Error("WebKitWebDriver did not start");
    await sleep(50);
  }
}

// A process of the browser's may still be writing its last files into the profile.
export const removeProfile = (profile) =>
  rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });

// MiniBrowser's arguments for a session's settings.
function browserArguments(profile, { colorScheme, javaScript }) {
  const args = [`--config=${join(profile, "minibrowser.ini")}`];
  if (colorScheme === "dark") args.push("--dark-mode");
  if (!javaScript) args.push("--enable-javascript=false");
  return args;
}

// WebKit's WebDriver shows no console, and a browser under automation writes none; so one load
// of the page is made by a MiniBrowser of its own, without automation, that writes its console
// to its output and ends when the page has loaded ("load"), in the session's display and settings.
// Its data and cache are its own, apart from the session's (private browsing would do, but
// writes no console).
function consoleErrorsOnLoad(environment, args, url) {
  const own = mkdtempSync(join(environment.HOME, "console-load-"));
  const browser = spawn(
    miniBrowser,
    [...args, "--enable-write-console-messages-to-stdout=true", "--exit-after-load", url],
    {
      env: { ...environment, XDG_DATA_HOME: join(own, "data"), XDG_CACHE_HOME: join(own, "cache") },
      stdio: ["ignore", "pipe", "pipe"],
    },
  );
  // The web process writes the messages, to the standard error it shares with the browser, at
  // times after the browser has ended: "close" waits for both.
  let output = "";
  browser.stdout.on("data", (data) => (output += data));
  browser.stderr.on("data", (data) => (output += data));
  const timer = setTimeout(() => browser.kill(), defaultTimeout);
  return new Promise((resolve, reject) => {
    browser.on("error", reject);
    browser.on("close", (code, signal) => {
      clearTimeout(timer);
      if (code !== 0) reject(new Error(`MiniBrowser ended (${code ?? signal}) before ${url} had loaded`));
      // "CONSOLE ERROR …", "CONSOLE SECURITY ERROR …", after the source's place when it has one.
      else resolve(output.split("\n").filter((line) => / CONSOLE (?:[A-Z]+ )?ERROR /.test(` ${line}`)));
    });
  });
}

// Starts Xvfb, WebKitWebDriver and, through it, MiniBrowser with a profile of its own.
// options: colorScheme ("light" or "dark"), javaScript (false: scripts off), textScale (the
// default text size's multiple).
export async function launchWebKit({ colorScheme = "light", javaScript = true, textScale = 1 } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "winding-length-webkit-"));
  const started = [];
  // A test that ends without closing its session (an exception, a failed assertion in before())
  // still ends the display and the browser it started.
  const endAtExit = () => {
    for (const { end } of started) end();
  };
  process.on("exit", endAtExit);
  const endAll = async () => {
    process.off("exit", endAtExit);
    for (const { stop: end } of started.reverse()) await end();
    removeProfile(profile);
  };
  try {
    const { xvfb, display } = await startXvfb();
    started.push({ stop: () => stop(xvfb), end: () => xvfb.kill() });
    mkdirSync(join(profile, "config", "gtk-3.0"), { recursive: true });
    writeFileSync(join(profile, "config", "gtk-3.0", "gtk.css"), flatToolbar);
    writeFileSync(join(profile, "minibrowser.ini"), `[websettings]\ndefault-font-size=${Math.round(16 * textScale)}\n`);
    const environment = {
      ...process.env,
      DISPLAY: display,
      HOME: profile,
      XDG_CONFIG_HOME: join(profile, "config"),
      XDG_DATA_HOME: join(profile, "data"),
      XDG_CACHE_HOME: join(profile, "cache"),
    };
    const port = await freePort();
    const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
      detached: true,
      stdio: ["ignore", "ignore", "pipe"],
      env: environment,
    });
    // What the driver and the browser last said, for an error that ends the session.
    let said = "";
    driver.stderr.on("data", (data) => (said = (said + data).slice(-2000)));
    started.push({
      stop: () => stopGroup(driver),
      end: () => groupAlive(driver.pid) && process.kill(-driver.pid, "SIGKILL"),
    });
    const client = new Client(port, () => said);
    await waitForDriver(client, driver);
    const args = browserArguments(profile, { colorScheme, javaScript });
    const { sessionId } = await client.send("POST", "/session", {
      capabilities: {
        alwaysMatch: {
          "webkitgtk:browserOptions": { binary: miniBrowser, args: ["--automation", ...args] },
          timeouts: { script: defaultTimeout, pageLoad: defaultTimeout },
        },
      },
    });
    const firstHandle = await client.send("GET", `/session/${sessionId}/window`);
    const browser = new Browser(client, sessionId, firstHandle, javaScript);
    return {
      browser,
      consoleErrorsOnLoad: (url) => consoleErrorsOnLoad(environment, args, url),
      async close() {
        await client.send("DELETE", `/session/${sessionId}`).catch(() => {});
        await endAll();
      },
    };
  } catch (error) {
    await endAll();
    throw error;
  }
}
