// The one-file page opened from disk in a real browser, used as a person uses it.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { answerCases, errorLine, fieldsOf, hasComma, isMissing, placeOf, resultLine, withPoint } from "./answers.mjs";
import { browserName, focused, launch, openPage, shown, typeAnswers } from "./browsers.mjs";

const pageUrl = pathToFileURL(process.env.WEB_PAGE).href;
const nothing = { fieldErrors: ["", "", ""], resultError: "", result: "", advice: "" };

let session;
let page;
// Every request the page makes, by URL.
const requests = [];

before(async () => {
  session = await launch();
  page = await session.browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready]");
});
after(() => session?.close());

async function fresh() {
  await page.reload();
  await page.waitForSelector("html[data-ready]");
}

async function showsFor(fields) {
  await fresh();
  await typeAnswers(page, fields);
  return shown(page);
}

describe(`the console's answers typed into the page in ${browserName}`, () => {
  for (const { input, digits } of answerCases.results) {
    test(`${JSON.stringify(input)} gives ${digits}`, async () => {
      const outcome = await showsFor(fieldsOf(input));
      assert.equal(outcome.result, resultLine(digits));
      assert.deepEqual(outcome.fieldErrors, nothing.fieldErrors);
      assert.equal(outcome.resultError, "");
      assert.match(outcome.advice, /^К расчетной длине провода .*\n\nРасчет позволяет .*\n\nВАЖНО!!!\nРыхлая намотка /s);
    });
  }
  for (const { input, error } of answerCases.refusals) {
    const fields = fieldsOf(input);
    if (hasComma(fields)) {
      test(`${JSON.stringify(input)} reads its comma as the point`, async () => {
        const outcome = await showsFor(fields);
        assert.match(outcome.result, /^РЕЗУЛЬТАТ= /);
        assert.deepEqual(outcome, await showsFor(withPoint(fields)));
      });
    } else if (isMissing(error)) {
      test(`${JSON.stringify(input)} shows nothing yet`, async () => {
        assert.deepEqual(await showsFor(fields), nothing);
      });
    } else {
      test(`${JSON.stringify(input)} is refused at its place: ${error}`, async () => {
        const want = structuredClone(nothing);
        const place = placeOf(error);
        if (place === "result") want.resultError = errorLine(error);
        else want.fieldErrors[place] = errorLine(error);
        assert.deepEqual(await showsFor(fields), want);
        if (place !== "result") {
          const invalid = await page.$$eval("input[aria-invalid]", (inputs) => inputs.map((input) => input.id));
          assert.deepEqual(invalid, [["inner", "outer", "wire"][place]]);
        }
      });
    }
  }
});

describe(`typing in ${browserName}`, () => {
  test("Enter moves to the next field", async () => {
    await fresh();
    await page.click("#inner");
    await page.keyboard.type("20");
    await page.keyboard.press("Enter");
    assert.equal(await focused(page), "outer");
    await page.keyboard.press("Enter");
    assert.equal(await focused(page), "wire");
  });

  test("the result follows every keystroke", async () => {
    await fresh();
    await typeAnswers(page, ["20", "60", ""]);
    const seen = [];
    for (const key of ["0", ".", "5", "Backspace", "2", "5"]) {
      await page.keyboard.press(key);
      const outcome = await shown(page);
      seen.push(outcome.result || outcome.fieldErrors[2]);
    }
    const notPositive = errorLine("диаметр провода должен быть больше нуля.");
    assert.deepEqual(seen, [
      notPositive,
      notPositive,
      resultLine("2.512"),
      notPositive,
      resultLine("6.28"),
      resultLine("5.024"),
    ]);
  });

  test("a comma in a field is the point, as the page says", async () => {
    assert.equal((await showsFor(["20", "60", "0,5"])).result, resultLine("2.512"));
    const note = await page.$eval("#comma-note", (element) => element.textContent);
    assert.match(note, /запят/);
  });

  test("two numbers in one field are refused there, not carried to the next", async () => {
    const outcome = await showsFor(["20 60", "", "0.5"]);
    assert.equal(outcome.result, "");
    assert.match(outcome.fieldErrors[0], /^ОШИБКА: внутренний диаметр диска введён неверно\./);
    assert.deepEqual(outcome.fieldErrors.slice(1), ["", ""]);
    assert.equal(await page.$eval("#outer", (input) => input.value), "");
  });
});

describe(`the page in ${browserName}`, () => {
  test("is labelled, in Russian, with the unit and a decimal keypad", async () => {
    await fresh();
    const fields = await page.$$eval("input", (inputs) =>
      inputs.map((input) => ({
        label: input.labels[0].innerText,
        mode: input.inputMode,
        unit: input.nextElementSibling.textContent,
      })),
    );
    assert.deepEqual(fields, [
      { label: "Внутренний диаметр диска", mode: "decimal", unit: "мм" },
      { label: "Внешний диаметр диска", mode: "decimal", unit: "мм" },
      { label: "Диаметр провода с учётом изоляции", mode: "decimal", unit: "мм" },
    ]);
    assert.equal(await page.$eval("html", (html) => html.lang), "ru");
    assert.match(await page.title(), /провод/);
  });

  test("draws the disk to the proportions of its diameters", async () => {
    const holeRadius = async (fields) => {
      await showsFor(fields);
      return page.$eval("#hole", (hole) => Number(hole.getAttribute("r")));
    };
    const outerRadius = await page.$eval("#outer-edge", (edge) => Number(edge.getAttribute("r")));
    assert.equal(await holeRadius(["20", "60", ""]), outerRadius / 3);
    assert.equal(await holeRadius(["45", "60", "0.5"]), (outerRadius * 3) / 4);
    const sketch = await holeRadius(["", "", ""]);
    assert.equal(await holeRadius(["60", "20", ""]), sketch);
    assert.equal(await page.$eval("#disk", (svg) => svg.classList.contains("sketch")), true);
  });

  test("has no horizontal scroll at 320 px, with a refusal or a result shown", async () => {
    await page.setViewport({ width: 320, height: 640 });
    for (const fields of [["2,5,5", "60", "0.5"], ["0", "1e5", "0.001"]]) {
      await showsFor(fields);
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= 320, `${fields.join("|")}: ${width} px wide`);
    }
  });

  test("is shown at 360×740 and 1280×800", async () => {
    const directory = join(process.env.SCREENSHOT_DIR, browserName);
    mkdirSync(directory, { recursive: true });
    for (const [width, height] of [[360, 740], [1280, 800]]) {
      await page.setViewport({ width, height });
      await showsFor(["20", "60", "0.5"]);
      await page.screenshot({ path: join(directory, `page-${width}x${height}.png`), fullPage: true });
    }
    await showsFor(["60", "20", ""]);
    await page.screenshot({ path: join(directory, "page-refused-1280x800.png") });
    if (browserName === "chromium") {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
      await page.setViewport({ width: 360, height: 740 });
      await showsFor(["20", "60", "0.5"]);
      await page.screenshot({ path: join(directory, "page-dark-360x740.png"), fullPage: true });
      await page.emulateMediaFeatures([]);
    }
  });

  test("its policy lets no connection leave, not even one its own script asks for", async () => {
    const refusal = await page.evaluate(async () => {
      const violation = new Promise((resolve) => {
        document.addEventListener("securitypolicyviolation", (event) => resolve(event.effectiveDirective));
      });
      const fetched = await fetch("http://127.0.0.1:9/").then(
        () => "fetched",
        () => "refused",
      );
      return [fetched, await violation];
    });
    assert.deepEqual(refusal, ["refused", "connect-src"]);
  });

  test("makes no request beyond its own file", () => {
    // Chromium and WebKit report the page's own file:// load; Firefox reports no file:// request, but
    // the page's icon, a data: URL.
    const ownLoad = browserName === "firefox" ? "data:image/svg+xml;" : pageUrl;
    assert.ok(requests.some((url) => url.startsWith(ownLoad)), `${ownLoad} was counted`);
    const elsewhere = requests.filter((url) => url !== pageUrl && !url.startsWith("data:"));
    assert.deepEqual(elsewhere, []);
  });
});
