// Times a page in the browser that BROWSER names (chromium, firefox or webkit): from navigation
// to the first result shown, over LOADS loads from file://, and one calculation after an edit.
// Each page is given its answers the moment it is ready, by a script the bench puts at the top
// of a copy of the page, above the page's own policy, which covers only what comes after it.
// Loads of the pages take turns, so that both meet the same machine. Prints JSON; bench/run
// reports it.
// Usage: BROWSER=chromium node bench/page.mjs LOADS PAGE...
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { pathToFileURL } from "node:url";

import { launch } from "../web/tests/browsers.mjs";

const [loads, ...pagePaths] = process.argv.slice(2);

// As soon as the page is ready, answers all three fields and notes when the result is there,
// in milliseconds from the start of the navigation.
function answerOnceReady() {
  new MutationObserver((_, observer) => {
    if (!document.documentElement.hasAttribute("data-ready")) return;
    observer.disconnect();
    for (const [id, value] of [["inner", "20"], ["outer", "60"], ["wire", "0.5"]]) {
      const field = document.getElementById(id);
      field.value = value;
      field.dispatchEvent(new Event("input"));
    }
    if (document.getElementById("result").textContent.trim() !== "") window.firstResult = performance.now();
  }).observe(document.documentElement, { attributes: true, attributeFilter: ["data-ready"] });
}

const charset = '<meta charset="utf-8">\n';
const copies = mkdtempSync(join(tmpdir(), "winding-length-bench-"));
const urls = pagePaths.map((path) => {
  const html = readFileSync(path, "utf8");
  if (!html.includes(charset)) throw new Error(`${path} has no ${charset.trim()}`);
  const copy = join(copies, basename(path));
  writeFileSync(copy, html.replace(charset, `${charset}<script>(${answerOnceReady})();</script>\n`));
  return pathToFileURL(copy).href;
});

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const session = await launch();
try {
  const page = await session.browser.newPage();
  const times = urls.map(() => []);
  for (let i = 0; i < Number(loads); ++i) {
    for (const [p, url] of urls.entries()) {
      // A query of its own makes every load a new document.
      await page.goto(`${url}?load=${i}`);
      await page.waitForFunction(() => window.firstResult !== undefined, { polling: 20 });
      times[p].push(await page.evaluate(() => window.firstResult));
    }
  }
  // Edits of the wire's diameter in the first page, each followed by its calculation and its
  // display.
  await page.goto(urls[0]);
  await page.waitForFunction(() => window.firstResult !== undefined, { polling: 20 });
  const edit = await page.evaluate(() => {
    const field = document.getElementById("wire");
    const edits = 2000;
    const start = performance.now();
    for (let i = 0; i < edits; ++i) {
      field.value = i % 2 === 0 ? "0.25" : "0.5";
      field.dispatchEvent(new Event("input"));
    }
    return (performance.now() - start) / edits;
  });
  const pages = times.map((samples) => ({ firstResult: median(samples), times: samples }));
  console.log(JSON.stringify({ pages, edit }));
} finally {
  await session.close();
  rmSync(copies, { recursive: true, force: true });
}
