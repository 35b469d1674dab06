// Times the page in headless Chromium: from navigation to the first result shown, over LOADS
// loads from file://, and one calculation after an edit. Prints JSON; bench/run reports it.
// Usage: BROWSER=chromium node web/bench.mjs PAGE LOADS
import { pathToFileURL } from "node:url";

import { launch } from "./tests/browsers.mjs";

const [pagePath, loads] = process.argv.slice(2);
const url = pathToFileURL(pagePath).href;

// Runs in the page before its own scripts: as soon as the page is ready, answers all three
// fields and notes the time the result is there.
function answerOnceReady() {
  // The document has no root element yet when this runs.
  new MutationObserver((_, observer) => {
    if (!document.documentElement?.hasAttribute("data-ready")) return;
    observer.disconnect();
    for (const [id, value] of [["inner", "20"], ["outer", "60"], ["wire", "0.5"]]) {
      const field = document.getElementById(id);
      field.value = value;
      field.dispatchEvent(new Event("input"));
    }
    if (document.getElementById("result").textContent !== "") window.firstResult = performance.now();
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-ready"] });
}

const session = await launch();
try {
  const times = [];
  for (let i = 0; i < Number(loads); ++i) {
    const page = await session.browser.newPage();
    await page.evaluateOnNewDocument(answerOnceReady);
    await page.goto(url);
    await page.waitForFunction(() => window.firstResult !== undefined);
    times.push(await page.evaluate(() => window.firstResult));
    if (i + 1 < Number(loads)) await page.close();
  }
  const [page] = (await session.browser.pages()).slice(-1);
  // Edits of the wire's diameter, each followed by its calculation and its display.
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
  times.sort((a, b) => a - b);
  console.log(JSON.stringify({ firstResult: times[Math.floor(times.length / 2)], times, edit }));
} finally {
  await session.close();
}
