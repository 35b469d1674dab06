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
//   consoleErrorsOnLoad(session, url, readySelector): the console's errors while url loads in a
//     page of its own; in WebKit, which shows no console under automation, a MiniBrowser
//     without automation loads it and the errors are those until its load event.
//   consoleErrors(page): the console's errors since the page opened (Chromium and Firefox).
//   focused(page), clickFocusing(page, selector, focusId), goBack(page), shown(page),
//   typeAnswers(page, fields),
//   openPage(browser, url), webKitCrashed(error): whether WebKitGTK's page process died under it.
// Chromium alone: page.emulateMediaFeatures, page.createCDPSession.
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

import { launchWebKit, pageProcessDied, removeProfile } from "./webdriver.mjs";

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
      removeProfile(profile);
    },
  };
}

export function viewport(page) {
  return page.evaluate(() => ({ width: window.innerWidth, height: window.innerHeight }));
}

// The console's errors of a page since it opened, in Chromium and Firefox.
export function consoleErrors(page) {
  if (browserName === "webkit") {
    throw new Error("WebKit's WebDriver shows no console: use consoleErrorsOnLoad");
  }
  return [...consoleErrorsOf.get(page)];
}

// The console's errors while url loads in a page of its own, until readySelector matches (in
// WebKit, until the page's load event: see webdriver.mjs).
export async function consoleErrorsOnLoad(session, url, readySelector = "html[data-ready]") {
  if (browserName === "webkit") return session.consoleErrorsOnLoad(url);
  const page = await session.browser.newPage();
  try {
    await page.goto(url);
    await page.waitForSelector(readySelector);
    return consoleErrors(page);
  } finally {
    await page.close();
  }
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

export const webKitCrashed = (error) => browserName === "webkit" && pageProcessDied(error);

export const focused = (page) => page.evaluate(() => document.activeElement.id);

// Back to the page before, without waiting for it to be shown: puppeteer's page.goBack() waits
// for a load event that Firefox does not fire for a page it brings back from its back-forward
// cache. WebKit's driver goes back with a command of its own (webdriver.mjs).
export const goBack = (page) => (browserName === "webkit" ? page.goBack() : page.evaluate(() => history.back()));

// Clicks the element as page.click does and waits until the focus is where that click puts it:
// the element's id, or "" for none. In Firefox under load a click reaches the page up to a few
// seconds after page.click has returned, and now and then, after a reload, never (in trials, 60
// clicks in 30 s, none taken), while keys still arrive. There the focus is put where the click
// would have put it; in Chromium and WebKit a click that is not taken fails the test.
export async function clickFocusing(page, selector, focusId) {
  const arrived = () =>
    page.waitForFunction((id) => document.activeElement.id === id, { polling: 20, timeout: 3000 }, focusId).then(
      () => true,
      () => false,
    );
  await page.click(selector);
  if (await arrived()) return;
  if (browserName === "firefox") {
    await page.$eval(selector, (element, id) => (id === "" ? document.activeElement.blur() : element.focus()), focusId);
    if (await arrived()) return;
  }
  throw new Error(`a click on ${selector} left the focus on "${await focused(page)}", not "${focusId}"`);
}

// Types the answers as a person does: into the first field, Enter, the next, Enter, the last.
export async function typeAnswers(page, fields) {
  await clickFocusing(page, "#inner", "inner");
  for (const [i, text] of fields.entries()) {
    if (text !== "") await page.keyboard.type(text);
    if (i + 1 < fields.length) await page.keyboard.press("Enter");
  }
}
