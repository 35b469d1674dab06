// Starts the browser that BROWSER names, Debian's Chromium or Firefox ESR, headless with a
// fresh profile, and helpers to read what the page shows.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import puppeteer from "puppeteer-core";

export const browserName = process.env.BROWSER;

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), `winding-length-${browserName}-`));
  let browser;
  if (browserName === "chromium") {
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
      },
    });
  } else {
    throw new Error(`BROWSER must be chromium or firefox, not ${browserName}`);
  }
  return {
    browser,
    async close() {
      await browser.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

export async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForSelector("html[data-ready]");
  return page;
}

// What the page shows: each field's error, the result, its refusal and the advice.
export function shown(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const visible = (id) => document.getElementById(id).checkVisibility();
    return {
      fieldErrors: ["inner", "outer", "wire"].map((id) => (visible(`${id}-error`) ? text(`${id}-error`) : "")),
      resultError: visible("result-error") ? text("result-error") : "",
      result: visible("result") ? text("result") : "",
      advice: visible("advice") ? document.getElementById("advice").innerText : "",
    };
  });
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
