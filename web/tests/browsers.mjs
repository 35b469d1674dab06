// Starts the browser that BROWSER names, with a fresh profile, and helpers to read what the page
// shows: Debian's Chromium or Firefox ESR, headless, through puppeteer-core; or WebKit, Debian's
// WebKitWebDriver driving WebKitGTK's MiniBrowser on an Xvfb display of its own (webdriver.mjs).
//
// What a test may use, the same in every engine:
//   launch(options) -> { browser, close() }; options, each for the whole session:
//     colorScheme: "light" (default) or "dark", what prefers-color-scheme reports;
//     javaScript: false to open pages with scripts off (the tests' own calls still run);
//     textScale: the multiple of the default text size (2 for twice the size).
//   browser.newPage(), page.close()
//   page.goto(url), page.reload(), page.title()
//   page.evaluate(fn, ...args), page.$eval(selector, fn, ...args), page.$$eval(selector, fn, ...args):
//     fn runs in the page; its arguments and result must be JSON.
//   page.waitForSelector(selector), page.waitForFunction(fn, { polling: ms }, ...args)
//   page.click(selector): a click in the middle of the element, which focuses a field.
//   page.keyboard.type(text): one key at a time; page.keyboard.press(key), down(key), up(key),
//     with a character or Enter, Tab, Backspace, Delete, Escape, Home, End, Arrow*, Shift, Control.
//   page.setViewport({ width, height }): the size of the page's view in CSS pixels;
//     viewport(page) reads it back.
//   page.screenshot({ path, fullPage })
//   page.on("request", (request) => request.url()): in WebKit read from the page's navigation
//     and resource timing entries, so data: URLs, which WebKit reads without a request, are not
//     in it.
//   consoleErrors(page): the console's error messages since the page opened, in Chromium and
//     Firefox; in WebKit, whose WebDriver shows no console, the policy violations the page's
//     reports hold (see consoleErrors below).
//   focused(page), shown(page), typeAnswers(page, fields), openPage(browser, url).
// Chromium alone: page.emulateMediaFeatures, page.createCDPSession.
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

import { launchWebKit } from "./webdriver.mjs";

export const browserName = process.env.BROWSER;

const consoleErrorsOf = new WeakMap();

// Each new page collects its console's errors from its first moment, and opens with the
// session's colour scheme and scripts setting where the engine sets them per page.
function preparePages(browser, { colorScheme, javaScript }) {
  const newPage = browser.newPage.bind(browser);
  browser.newPage = async (...args) => {
    const page = await newPage(...args);
    const errors = [];
    consoleErrorsOf.set(page, errors);
    page.on("console", (message) => {
      if (message.type() === "error") errors.push(message.text());
    });
    page.on("pageerror", (error) => errors.push(String(error.message ?? error)));
    if (browserName === "chromium") {
      if (colorScheme === "dark") await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
      if (!javaScript) await page.setJavaScriptEnabled(false);
    }
    return page;
  };
}

export async function launch({ colorScheme = "light", javaScript = true, textScale = 1 } = {}) {
  if (browserName === "webkit") return launchWebKit({ colorScheme, javaScript, textScale });
  const profile = mkdtempSync(join(tmpdir(), `winding-length-${browserName}-`));
  const defaultFontSize = Math.round(16 * textScale);
  let browser;
  if (browserName === "chromium") {
    mkdirSync(join(profile, "Default"));
    writeFileSync(
      join(profile, "Default", "Preferences"),
      JSON.stringify({ webkit: { webprefs: { default_font_size: defaultFontSize } } }),
    );
    browser = await puppeteer.launch({
      browser: "chrome",
      executablePath: "/usr/bin/chromium",
      headless: true,
      userDataDir: profile,
      args: [
        "--headless",
        "--disable-gpu",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        // Chromium's sandbox refuses to start as root.
        ...(process.getuid() === 0 ? ["--no-sandbox"] : []),
      ],
    });
  } else if (browserName === "firefox") {
    browser = await puppeteer.launch({
      browser: "firefox",
      executablePath: "/usr/bin/firefox-esr",
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        // No update checks, telemetry or other background traffic of the browser's own.
        "app.update.enabled": false,
        "network.captive-portal-service.enabled": false,
        "network.connectivity-service.enabled": false,
        // The page is Russian: its text takes the Cyrillic group's default size.
        "font.size.variable.x-cyrillic": defaultFontSize,
        "font.size.variable.x-western": defaultFontSize,
        ...(colorScheme === "dark" ? { "layout.css.prefers-color-scheme.content-override": 0 } : {}),
        ...(javaScript ? {} : { "javascript.enabled": false }),
      },
    });
  } else {
    throw new Error(`BROWSER must be chromium, firefox or webkit, not ${browserName}`);
  }
  preparePages(browser, { colorScheme, javaScript });
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export function viewport(page) {
  return page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
}

// WebKit's WebDriver has no console, and a script cannot read what was logged before it ran;
// but a policy violation is also a report, which a ReportingObserver created afterwards still
// receives. In WebKit, then, the violations' descriptions stand for the console's errors.
export async function consoleErrors(page) {
  if (browserName !== "webkit") return [...consoleErrorsOf.get(page)];
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const observer = new ReportingObserver(() => {}, { buffered: true, types: ["csp-violation"] });
        observer.observe();
        // Buffered reports arrive in a task after observe().
        setTimeout(() => {
          const reports = observer.takeRecords();
          observer.disconnect();
          resolve(reports.map(({ body }) => `${body.effectiveDirective} refused ${body.blockedURL}`));
        }, 0);
      }),
  );
}

export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

// What the page shows: each field's error, the result, its refusal and the advice.
export function shown(page) {
  // WebKitGTK's innerText gives the line breaks that white-space: pre-line keeps (and draws) as
  // spaces; there the advice, the one such element, is read as pre-line lays it out.
  return page.evaluate((breaksReadAsSpaces) => {
    const text = (id) => document.getElementById(id).textContent;
    const visible = (id) => document.getElementById(id).checkVisibility();
    const rendered = (id) =>
      breaksReadAsSpaces
        ? text(id).replace(/[ \t]+/g, " ").replace(/ ?\n ?/g, "\n").trim()
        : document.getElementById(id).innerText;
    return {
      fieldErrors: ["inner", "outer", "wire"].map((id) => (visible(`${id}-error`) ? text(`${id}-error`) : "")),
      resultError: visible("result-error") ? text("result-error") : "",
      result: visible("result") ? text("result") : "",
      advice: visible("advice") ? rendered("advice") : "",
    };
  }, browserName === "webkit");
}

export const focused = (page) => page.evaluate(() => document.activeElement.id);

// Types the answers as a person does: into the first field, Enter, the next, Enter, the last.
export async function typeAnswers(page, fields) {
  await page.click("#inner");
  for (const [i, text] of fields.entries()) {
    if (text !== "") await page.keyboard.type(text);
    if (i + 1 < fields.length) await page.keyboard.press("Enter");
  }
}
