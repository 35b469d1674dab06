// The one-file page opened from disk in a real browser, used as a person uses it.
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test as nodeTest } from "node:test";
import { pathToFileURL } from "node:url";

import {
  answerCases,
  fieldsOf,
  hasComma,
  isMissing,
  pageErrorLine,
  pageResultLine,
  placeOf,
  withPoint,
} from "./answers.mjs";
import {
  browserName,
  clickFocusing,
  consoleErrorsOnLoad,
  focused,
  goBack,
  launch,
  openPage,
  shown,
  typeAnswers,
  webKitCrashed,
} from "./browsers.mjs";

const pageUrl = pathToFileURL(process.env.WEB_PAGE).href;
const nothing = { fieldErrors: ["", "", ""], resultError: "", result: "", advice: "" };
const questions = ["inner", "outer", "wire"];
// The page waits a second after the last key to show a refusal that more typing could mend.
const typingPause = 1000;

function screenshot(name) {
  const directory = join(process.env.SCREENSHOT_DIR, browserName);
  mkdirSync(directory, { recursive: true });
  return join(directory, name);
}

let session;
let page;
// Every request the page makes, by URL.
const requests = [];

async function openSession() {
  session = await launch();
  page = await session.browser.newPage();
  page.on("request", (request) => requests.push(request.url()));
  await page.goto(pageUrl);
  await page.waitForSelector("html[data-ready]");
}
before(openSession);
after(() => session?.close());

// WebKitGTK's page process dies now and then under these tests, more often on a busy machine:
// while its garbage collector frees an object, one of the engine's own checks fails (CheckedRef.h,
// decrementCheckedPtrCount), a fault that the page can neither cause nor prevent. A test that it
// ends so runs again in a new session, up to twice; any other failure, or a third crash, stands.
function test(name, body) {
  return nodeTest(name, async (context) => {
    for (let attempt = 1; ; ++attempt) {
      try {
        return await body(context);
      } catch (error) {
        if (!webKitCrashed(error) || attempt === 3) throw error;
        context.diagnostic("WebKit's page process crashed: the test runs again in a new session");
        await session.close();
        await openSession();
      }
    }
  });
}

// The page as it opens: a reload keeps the place scrolled to, in some engines.
async function fresh() {
  await page.reload();
  await page.waitForSelector("html[data-ready]");
  await page.evaluate(() => scrollTo(0, 0));
}

// The answers typed in, and the last field left with Enter, as a person ends.
async function showsFor(fields) {
  await fresh();
  await typeAnswers(page, fields);
  await page.keyboard.press("Enter");
  return shown(page);
}

// The fields marked as refused, by id, with the value of their mark.
const invalidFields = () =>
  page.$$eval("input[aria-invalid]", (inputs) => inputs.map((input) => [input.id, input.getAttribute("aria-invalid")]));

// Every refusal the page shows, and the fields it marks.
async function refusalsShown() {
  const outcome = await shown(page);
  return { errors: [...outcome.fieldErrors, outcome.resultError].filter((error) => error !== ""), invalid: await invalidFields() };
}
const noRefusal = { errors: [], invalid: [] };

// Types into the field, one key at a time, calling `each` after every key.
async function typeKeys(id, keys, each = async () => {}) {
  await clickFocusing(page, `#${id}`, id);
  for (const key of keys) {
    await page.keyboard.press(key);
    await each(key);
  }
}

// Puts text into a field as a paste does: all at once, with one input event.
function paste(id, text) {
  return page.$eval(
    `#${id}`,
    (input, pasted) => {
      input.focus();
      input.value = pasted;
      input.dispatchEvent(new InputEvent("input", { bubbles: true, inputType: "insertFromPaste", data: pasted }));
    },
    text,
  );
}

describe(`the console's answers typed into the page in ${browserName}`, () => {
  for (const { input, digits } of answerCases.results) {
    test(`${JSON.stringify(input)} gives ${digits}`, async () => {
      const outcome = await showsFor(fieldsOf(input));
      assert.equal(outcome.result, pageResultLine(digits));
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
        assert.match(outcome.result, /^Длина провода: /);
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
        if (place === "result") want.resultError = pageErrorLine(error);
        else want.fieldErrors[place] = pageErrorLine(error);
        assert.deepEqual(await showsFor(fields), want);
        assert.deepEqual(await invalidFields(), place === "result" ? [] : [[questions[place], "true"]]);
      });
    }
  }
});

describe(`the page's notation in ${browserName}`, () => {
  const cases = [
    { fields: ["20", "60", "0,5"], line: "Длина провода: 2,512\u00a0м" },
    { fields: ["0", "100000", "0,01"], line: "Длина провода: 3,925·10⁸\u00a0м" },
    { fields: ["0", "1e-160", "1"], line: "Длина провода: 4,94066·10⁻³²⁴\u00a0м" },
  ];
  for (const { fields, line } of cases) {
    test(`${fields.join(" | ")} gives ${line}`, async () => {
      const { result } = await showsFor(fields);
      assert.equal(result, line);
      assert.doesNotMatch(result, /e[+-]|\./);
    });
  }
});

describe(`typing in ${browserName}`, () => {
  test("Enter moves to the next field; in the last it leaves the fields and brings the result into view", async () => {
    await page.setViewport({ width: 360, height: 400 });
    await fresh();
    await clickFocusing(page, "#inner", "inner");
    await page.keyboard.type("20");
    await page.keyboard.press("Enter");
    assert.equal(await focused(page), "outer");
    await page.keyboard.type("60");
    await page.keyboard.press("Enter");
    assert.equal(await focused(page), "wire");
    await page.keyboard.type("0.5");
    // The field being typed at the foot of the view, as above a phone's keyboard (Firefox
    // scrolls a focused field to the middle).
    await page.$eval("#wire", (wire) => wire.scrollIntoView({ block: "end" }));
    const before = await page.$eval("#result", (result) => result.getBoundingClientRect().top);
    assert.ok(before > 400, `the result starts at ${before} px, already in view: the test proves nothing`);
    await page.keyboard.press("Enter");
    assert.equal(await focused(page), "");
    const place = await page.$eval("#result", (result) => {
      const box = result.getBoundingClientRect();
      return { top: box.top, bottom: box.bottom, height: innerHeight, text: result.textContent };
    });
    assert.equal(place.text, pageResultLine("2.512"));
    assert.ok(place.top >= 0 && place.bottom <= place.height + 1, `the result at ${place.top}..${place.bottom} px`);
    await page.screenshot({ path: screenshot("page-after-enter-360x400.png") });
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
    // "0" and "0." wait for more typing: no refusal shows on the way to "0.5".
    assert.deepEqual(seen, ["", "", pageResultLine("2.512"), "", pageResultLine("6.28"), pageResultLine("5.024")]);
  });

  test("a comma in a field is the point, as the page says", async () => {
    assert.equal((await showsFor(["20", "60", "0,5"])).result, pageResultLine("2.512"));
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

  test("pasted no-break spaces are spaces and the minus sign is '-'", async () => {
    const cases = [
      { pasted: ["\u00a020\u00a0", "60\u202f", "\u202f0,5"], typed: ["20", "60", "0.5"] },
      { pasted: ["20", "60", "5e\u22121"], typed: ["20", "60", "5e-1"] },
      { pasted: ["\u221220", "", ""], typed: ["-20", "", ""] },
      { pasted: ["20", "\u221260", ""], typed: ["20", "-60", ""] },
    ];
    for (const { pasted, typed } of cases) {
      await fresh();
      for (const [i, text] of pasted.entries()) if (text !== "") await paste(questions[i], text);
      await page.keyboard.press("Enter");
      const outcome = await shown(page);
      assert.deepEqual(outcome, await showsFor(typed), JSON.stringify(pasted));
      assert.ok(outcome.result !== "" || outcome.fieldErrors.some((error) => /отрицательным/.test(error)), JSON.stringify(outcome));
    }
  });
});

describe(`calm typing in ${browserName}`, () => {
  test('"60" and "0.5", typed a key at a time, show no refusal on the way', async () => {
    await fresh();
    await typeKeys("inner", "20");
    const seen = [];
    const note = async (key) => seen.push({ key, ...(await refusalsShown()) });
    await typeKeys("outer", "60", note);
    await typeKeys("wire", "0.5", note);
    assert.deepEqual(
      seen,
      [..."600.5"].map((key) => ({ key, ...noRefusal })),
    );
    assert.equal((await shown(page)).result, pageResultLine("2.512"));
  });

  // A refusal that more typing could mend, and how the user leaves it.
  const mendable = [
    { fields: ["20", "6"], leave: "Enter", place: 1, refusal: /^ОШИБКА: внешний диаметр диска меньше внутреннего\.$/ },
    { fields: ["20", "6"], leave: "click", place: 1, refusal: /^ОШИБКА: внешний диаметр диска меньше внутреннего\.$/ },
    { fields: ["20", "60", "0."], leave: "Enter", place: 2, refusal: /^ОШИБКА: диаметр провода должен быть больше нуля\.$/ },
    { fields: ["20", "60", "0"], leave: "pause", place: 2, refusal: /^ОШИБКА: диаметр провода должен быть больше нуля\.$/ },
    { fields: ["1e"], leave: "Tab", place: 0, refusal: /^ОШИБКА: внутренний диаметр диска введён неверно\./ },
    { fields: ["-"], leave: "pause", place: 0, refusal: /^ОШИБКА: внутренний диаметр диска введён неверно\./ },
  ];
  for (const { fields, leave, place, refusal } of mendable) {
    test(`${fields.join(" | ")} is refused once the field is left (${leave}), not before`, async () => {
      await fresh();
      for (const [i, keys] of fields.entries()) {
        await typeKeys(questions[i], keys);
        if (i === place) assert.deepEqual(await refusalsShown(), noRefusal, `while ${keys} is typed`);
      }
      if (leave === "pause") {
        // Shown once typing has paused, with room for a busy machine.
        const marked = (id) => document.getElementById(id).hasAttribute("aria-invalid");
        await page.waitForFunction(marked, { polling: 50, timeout: 10 * typingPause }, questions[place]);
      } else if (leave === "click") {
        await clickFocusing(page, "h1", "");
      } else {
        await page.keyboard.press(leave);
      }
      const outcome = await shown(page);
      assert.match(outcome.fieldErrors[place], refusal);
      assert.deepEqual(await invalidFields(), [[questions[place], "true"]]);
    });
  }

  test("a refusal no more typing can mend shows at once, and goes as soon as the field is right", async () => {
    const cases = [
      { fields: ["2a"], place: 0, refusal: /^ОШИБКА: внутренний диаметр диска введён неверно\./ },
      { fields: ["20 6"], place: 0, refusal: /^ОШИБКА: внутренний диаметр диска введён неверно\./ },
      { fields: ["20", "-5"], place: 1, refusal: /^ОШИБКА: внешний диаметр диска не может быть отрицательным\.$/ },
      { fields: ["20", "60", "1e400"], place: 2, refusal: /^ОШИБКА: диаметр провода слишком велик\.$/ },
    ];
    for (const { fields, place, refusal } of cases) {
      await fresh();
      const firstShown = [];
      for (const [i, keys] of fields.entries()) {
        let typed = "";
        await typeKeys(questions[i], keys, async (key) => {
          typed += key;
          if ((await refusalsShown()).errors.length > 0 && firstShown.length === 0) firstShown.push(typed);
        });
      }
      // Shown with the key that made it past mending, while the field still has the focus.
      assert.deepEqual(firstShown, [fields[place]], JSON.stringify(fields));
      assert.equal(await focused(page), questions[place]);
      assert.match((await shown(page)).fieldErrors[place], refusal);
      assert.deepEqual(await invalidFields(), [[questions[place], "true"]]);
      // Gone with the key that puts it right.
      for (let i = fields[place].length; i > 0 && (await refusalsShown()).errors.length > 0; --i) {
        await page.keyboard.press("Backspace");
      }
      assert.deepEqual(await refusalsShown(), noRefusal, JSON.stringify(fields));
    }
  });

  test("a shown refusal stays while typing does not mend it, and goes with the key that does", async () => {
    await fresh();
    await typeKeys("inner", "200");
    await typeKeys("outer", "6");
    await page.keyboard.press("Enter");
    const smaller = { errors: [pageErrorLine("внешний диаметр диска меньше внутреннего.")], invalid: [["outer", "true"]] };
    assert.deepEqual(await refusalsShown(), smaller);
    const seen = [];
    await typeKeys("outer", ["End", "5", "0"], async () => seen.push(await refusalsShown()));
    assert.deepEqual(seen, [smaller, smaller, noRefusal]);
    assert.equal((await shown(page)).fieldErrors[1], "");
  });
});

describe(`the page in ${browserName}`, () => {
  // In trials WebKitGTK's page process (see `test` above) died less often when these tests start
  // a session of their own.
  if (browserName === "webkit") {
    before(async () => {
      await session.close();
      await openSession();
    });
  }
  test("is labelled, in Russian, with the unit, a decimal keypad and the keyboard's next and done", async () => {
    await fresh();
    const fields = await page.$$eval("input", (inputs) =>
      inputs.map((input) => ({
        label: input.labels[0].innerText,
        mode: input.inputMode,
        hint: input.getAttribute("enterkeyhint"),
        unit: input.nextElementSibling.textContent,
      })),
    );
    assert.deepEqual(fields, [
      { label: "Внутренний диаметр диска", mode: "decimal", hint: "next", unit: "мм" },
      { label: "Внешний диаметр диска", mode: "decimal", hint: "next", unit: "мм" },
      { label: "Диаметр провода с учётом изоляции", mode: "decimal", hint: "done", unit: "мм" },
    ]);
    assert.equal(await page.$eval("html", (html) => html.lang), "ru");
    assert.match(await page.title(), /провод/);
    const description = await page.$eval('meta[name="description"]', (meta) => meta.content);
    assert.match(description, /провод/);
  });

  test("shows the result in an output of the three fields, announced politely", async () => {
    await fresh();
    const output = await page.$eval("#result", (result) => ({
      element: result.localName,
      fields: [...result.htmlFor],
      live: result.getAttribute("aria-live"),
    }));
    assert.deepEqual(output, { element: "output", fields: questions, live: "polite" });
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

  test("keeps the hole's arrowheads apart and at its edges, however small the hole", async () => {
    for (const inner of ["0", "0.1", "1", "5", "20", "59.9"]) {
      await showsFor([inner, "60", ""]);
      const [left, right] = await page.evaluate(() => {
        const arrowhead = document.getElementById("arrow").markerWidth.baseVal.value;
        return ["left", "right"].map((side) => {
          const measure = document.getElementById(`inner-measure-${side}`);
          const x = (line, end) => line[end].baseVal.value;
          return {
            from: x(measure, "x1"),
            tip: x(measure, "x2"),
            edge: x(document.getElementById(`inner-${side}`), "x1"),
            length: arrowhead * parseFloat(getComputedStyle(measure).strokeWidth),
          };
        });
      });
      for (const half of [left, right]) {
        assert.equal(half.tip, half.edge, `${inner}: the arrow points at the hole's edge`);
        assert.ok(Math.abs(half.tip - half.from) >= half.length, `${inner}: ${JSON.stringify(half)} is shorter than its arrowhead`);
      }
      // Each arrowhead covers its line's last stretch, from the tip back towards where it starts.
      const head = ({ from, tip, length }) => {
        const back = tip + Math.sign(from - tip) * length;
        return [Math.min(tip, back), Math.max(tip, back)];
      };
      const [leftHead, rightHead] = [head(left), head(right)];
      assert.ok(leftHead[1] <= rightHead[0] + 1e-9, `${inner}: arrowheads ${leftHead} and ${rightHead} overlap`);
    }
  });

  test("has no horizontal scroll at 320 px, with a refusal or a result shown", async () => {
    await page.setViewport({ width: 320, height: 640 });
    for (const fields of [["2,5,5", "60", "0.5"], ["0", "1e5", "0.001"]]) {
      await showsFor(fields);
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= 320, `${fields.join("|")}: ${width} px wide`);
    }
  });

  test("is shown at 360×740, at 1280×800, and at 360×400 as with the keyboard up", async () => {
    for (const [width, height] of [[360, 740], [1280, 800]]) {
      await page.setViewport({ width, height });
      await showsFor(["20", "60", "0.5"]);
      await page.screenshot({ path: screenshot(`page-${width}x${height}.png`), fullPage: true });
    }
    await showsFor(["60", "20", ""]);
    await page.screenshot({ path: screenshot("page-refused-1280x800.png") });
    await page.setViewport({ width: 360, height: 740 });
    await showsFor(["0", "60", "0.5"]);
    await page.$eval("#disk", (disk) => disk.scrollIntoView({ block: "center" }));
    await page.screenshot({ path: screenshot("page-no-hole-360x740.png") });
    // A phone's keyboard leaves about 400 px of the view: the wire being typed.
    await page.setViewport({ width: 360, height: 400 });
    await fresh();
    await typeAnswers(page, ["20", "60", "0.5"]);
    await page.$eval("#wire", (wire) => wire.scrollIntoView({ block: "end" }));
    await page.screenshot({ path: screenshot("page-keyboard-360x400.png") });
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

describe(`the page coming back in ${browserName}`, () => {
  // Leaves the page for another and goes back to it; whether it came back from the browser's
  // back-forward cache, its script's state kept, or was opened anew.
  async function awayAndBack() {
    const directory = mkdtempSync(join(tmpdir(), "winding-length-elsewhere-"));
    try {
      const elsewhere = join(directory, "elsewhere.html");
      writeFileSync(elsewhere, '<!DOCTYPE html><html lang="ru"><title>Другая страница</title><p>Другая страница</p>');
      await page.evaluate(() => addEventListener("pageshow", (event) => (window.cameBack = event.persisted)));
      await page.goto(pathToFileURL(elsewhere).href);
      await goBack(page);
      // Evaluating while the page is still on its way back may fail: each try waits a little.
      for (let tries = 0; ; ++tries) {
        const state = await page
          .evaluate(() => ({ href: location.href, ready: document.documentElement.hasAttribute("data-ready"), cameBack: window.cameBack === true }))
          .catch(() => ({}));
        if (state.href === pageUrl && state.ready) return state.cameBack;
        if (tries === 100) throw new Error(`not back on the page: ${JSON.stringify(state)}`);
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    } finally {
      rmSync(directory, { recursive: true, force: true });
    }
  }

  test("takes a new core when it comes back, and calculates with the answers it kept", async () => {
    await fresh();
    await typeAnswers(page, ["20", "60", "0,5"]);
    await page.evaluate(() => (window.coreBefore = core));
    const cameBack = await awayAndBack();
    // Headless Chromium keeps no page in that cache and opens it anew.
    assert.equal(cameBack, browserName !== "chromium");
    const seen = async () => {
      const { result, advice } = await shown(page);
      const kept = await page.$$eval("input", (inputs) => inputs.map((input) => input.value));
      const sketch = await page.$eval("#disk", (disk) => disk.classList.contains("sketch"));
      return { kept, result, advice: advice !== "", sketch };
    };
    if (cameBack) {
      await page.waitForFunction(() => core !== undefined);
      assert.equal(await page.evaluate(() => core !== window.coreBefore), true);
      const answersKept = { kept: ["20", "60", "0,5"], result: pageResultLine("2.512"), advice: true, sketch: false };
      assert.deepEqual(await seen(), answersKept);
      // WebKit resets the form of a page that comes back, in a task of its own that may come
      // after the new core's first answer, and with no event the page could wait for: here
      // it comes last.
      await page.$eval("#answers", (form) => form.reset());
      assert.deepEqual(await seen(), answersKept);
    } else {
      await typeAnswers(page, ["20", "60", "0,5"]);
    }
    await paste("wire", "0,25");
    assert.equal((await shown(page)).result, pageResultLine("5.024"));
  });
});

// The tests that follow open pages of their own: a page no longer in front may not take a click.
describe(`the page without its core in ${browserName}`, () => {
  test("says in its own line that the calculation could not start", async () => {
    // The same page in a browser without WebAssembly: its policy goes, so that the line that
    // takes WebAssembly away may run first.
    const directory = mkdtempSync(join(tmpdir(), "winding-length-no-wasm-"));
    try {
      const copy = join(directory, "page.html");
      const html = readFileSync(process.env.WEB_PAGE, "utf8")
        .replace(/<meta http-equiv="Content-Security-Policy"[^>]*>/, "")
        .replace("<head>", "<head><script>delete globalThis.WebAssembly;</script>");
      writeFileSync(copy, html);
      const without = await session.browser.newPage();
      await without.goto(pathToFileURL(copy).href);
      await without.waitForFunction(() => !document.getElementById("start-failure").hidden);
      const seen = await without.evaluate(() => ({
        failure: document.getElementById("start-failure").checkVisibility(),
        labels: [...document.querySelectorAll("label")].map((label) => label.textContent !== ""),
        ready: "ready" in document.documentElement.dataset,
      }));
      assert.deepEqual(seen, { failure: true, labels: [true, true, true], ready: false });
      await without.close();
    } finally {
      rmSync(directory, { recursive: true, force: true });
    }
  });
});

describe(`the page's start in ${browserName}`, () => {
  test("logs no error to the console while it loads", async () => {
    assert.deepEqual(await consoleErrorsOnLoad(session, pageUrl), []);
  });

  // Where the parts of the page stand in it, in CSS pixels.
  const layout = (someone, ids) =>
    someone.evaluate((elements) =>
      elements.map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return { id, top: box.top + scrollY, left: box.left + scrollX, width: box.width, height: box.height };
      }),
    ids);
  // What the page shows from the start, and what follows the result's place.
  const words = ["inner-label", "inner", "outer", "wire", "comma-note"];
  const below = ["inner-name", "disk", "outer-name"];

  test("has its words before any script runs, says what is missing, and nothing moves when the core starts", async () => {
    const scriptsOff = await launch({ javaScript: false });
    try {
      const off = await scriptsOff.browser.newPage();
      await off.setViewport({ width: 360, height: 740 });
      await off.goto(pageUrl);
      const seen = await off.evaluate(() => ({
        labels: [...document.querySelectorAll("input")].map((input) => input.labels[0].innerText),
        heading: document.querySelector("h1").textContent,
        words: ["comma-note", "inner-name", "outer-name"].map((id) => document.getElementById(id).textContent !== ""),
        failures: [...document.querySelectorAll(".failure")].filter((line) => line.checkVisibility()).map((line) => line.textContent),
        ready: "ready" in document.documentElement.dataset,
      }));
      assert.deepEqual(seen.labels, ["Внутренний диаметр диска", "Внешний диаметр диска", "Диаметр провода с учётом изоляции"]);
      assert.match(seen.heading, /провод/);
      assert.deepEqual(seen.words, [true, true, true]);
      // The <noscript> line, and not the line of a core that failed.
      assert.equal(seen.failures.length, 1, JSON.stringify(seen.failures));
      assert.match(seen.failures[0], /JavaScript/);
      assert.equal(seen.ready, false);
      const before = await layout(off, words);

      const started = await openPage(session.browser, pageUrl);
      await started.setViewport({ width: 360, height: 740 });
      assert.deepEqual(await layout(started, words), before);
      // Nor does the drawing when the first result appears: the result's place is kept.
      const drawing = await layout(started, below);
      await typeAnswers(started, ["20", "60", "0.5"]);
      assert.equal((await shown(started)).result, pageResultLine("2.512"));
      assert.deepEqual(await layout(started, below), drawing);
      await started.close();
    } finally {
      await scriptsOff.close();
    }
  });
});

describe(`the page at twice the text size in ${browserName}`, () => {
  let large;
  let largePage;
  before(async () => {
    large = await launch({ textScale: 2 });
    largePage = await large.browser.newPage();
    await largePage.setViewport({ width: 360, height: 740 });
    await largePage.goto(pageUrl);
    await largePage.waitForSelector("html[data-ready]");
  });
  after(() => large?.close());

  // The words of the element's text (a no-break space joins two into one) that the layout
  // breaks over two lines.
  const brokenWords = (someone, ids) =>
    someone.evaluate(
      (elements) =>
        elements.flatMap((id) => {
          const text = document.getElementById(id).firstChild;
          if (text === null) return [];
          const range = document.createRange();
          return [...text.data.matchAll(/[^ \n]+/g)]
            .filter((word) => {
              range.setStart(text, word.index);
              range.setEnd(text, word.index + word[0].length);
              const boxes = [...range.getClientRects()];
              return boxes.some((box) => boxes.some((other) => other.top >= box.bottom));
            })
            .map((word) => word[0]);
        }),
      ids,
    );

  const textSizes = (someone) =>
    someone.evaluate(() =>
      ["inner-label", "inner-name", "outer-name"].map((id) =>
        parseFloat(getComputedStyle(document.getElementById(id)).fontSize),
      ),
    );

  test("grows the labels and the drawing's names, and breaks no word of the result", async () => {
    const usual = await textSizes(page);
    assert.deepEqual(await textSizes(largePage), usual.map((size) => 2 * size));
    for (const fields of [["20", "60", "0.5"], ["0", "1e-160", "1"], ["0", "1e5", "0.001"], ["60", "20", ""]]) {
      await largePage.reload();
      await largePage.waitForSelector("html[data-ready]");
      await typeAnswers(largePage, fields);
      await largePage.keyboard.press("Enter");
      const outcome = await shown(largePage);
      assert.ok(outcome.result !== "" || outcome.fieldErrors[1] !== "", JSON.stringify(outcome));
      assert.deepEqual(await brokenWords(largePage, ["result", "inner-name", "outer-name", "outer-error"]), [], fields.join(" | "));
      const width = await largePage.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= 360, `${fields.join(" | ")}: ${width} px wide`);
    }
  });

  test("is shown at 360×740", async () => {
    await largePage.reload();
    await largePage.waitForSelector("html[data-ready]");
    await typeAnswers(largePage, ["20", "60", "0.5"]);
    await largePage.keyboard.press("Enter");
    await largePage.screenshot({ path: screenshot("page-text-2x-360x740.png") });
    await largePage.screenshot({ path: screenshot("page-text-2x-360x740-full.png"), fullPage: true });
  });
});

describe(`the page in the dark in ${browserName}`, () => {
  test("is shown at 360×740", async () => {
    const dark = await launch({ colorScheme: "dark" });
    try {
      const darkPage = await openPage(dark.browser, pageUrl);
      await darkPage.setViewport({ width: 360, height: 740 });
      const background = await darkPage.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
      assert.notEqual(background, await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor));
      await typeAnswers(darkPage, ["20", "60", "0.5"]);
      await darkPage.keyboard.press("Enter");
      await darkPage.screenshot({ path: screenshot("page-dark-360x740.png"), fullPage: true });
    } finally {
      await dark.close();
    }
  });
});
