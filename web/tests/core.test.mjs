// The page's core under node: every answer of the console's table through the very script the
// page embeds, in the page's notation and words, the rules of a field, and the static texts.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";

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

const createCore = createRequire(import.meta.url)(process.env.PAGE_CORE);
let core;
before(async () => {
  core = await createCore();
});

const evaluate = (fields) => core.evaluate(...fields);

// Everything the page shows of an outcome but the drawing and when a refusal shows.
function shown(outcome) {
  return {
    fieldErrors: outcome.fieldErrors,
    resultError: outcome.resultError,
    result: outcome.result,
  };
}

const nothing = { fieldErrors: ["", "", ""], resultError: "", result: "" };

describe("the console's answers", () => {
  for (const { input, digits } of answerCases.results) {
    test(`${JSON.stringify(input)} gives ${digits}`, () => {
      assert.deepEqual(shown(evaluate(fieldsOf(input))), { ...nothing, result: pageResultLine(digits) });
    });
  }
  for (const { input, error } of answerCases.refusals) {
    const fields = fieldsOf(input);
    if (hasComma(fields)) {
      test(`${JSON.stringify(input)} reads its comma as the point`, () => {
        const outcome = shown(evaluate(fields));
        assert.deepEqual(outcome, shown(evaluate(withPoint(fields))));
        assert.match(outcome.result, /^Длина провода: [0-9,·⁰¹²³⁴⁵⁶⁷⁸⁹⁻]+\u00a0м$/);
      });
    } else if (isMissing(error)) {
      test(`${JSON.stringify(input)} shows nothing yet`, () => {
        assert.deepEqual(shown(evaluate(fields)), nothing);
      });
    } else {
      test(`${JSON.stringify(input)} is refused: ${error}`, () => {
        const place = placeOf(error);
        const want = structuredClone(nothing);
        if (place === "result") want.resultError = pageErrorLine(error);
        else want.fieldErrors[place] = pageErrorLine(error);
        assert.deepEqual(shown(evaluate(fields)), want);
      });
    }
  }
});

describe("a field holds one number", () => {
  const notANumber = (name) =>
    pageErrorLine(`${name} введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5`);
  test("two numbers in one field are refused there and never reach the next answer", () => {
    for (const fields of [
      ["20 60", "", "0.5"],
      ["20 60", "60", "0.5"],
      ["20", "60\t70", "0.5"],
    ]) {
      const outcome = shown(evaluate(fields));
      assert.equal(outcome.result, "", fields.join("|"));
      assert.equal(outcome.fieldErrors.filter((error) => error !== "").length, 1, fields.join("|"));
    }
    assert.equal(evaluate(["20 60", "", "0.5"]).fieldErrors[0], notANumber("внутренний диаметр диска"));
    assert.equal(evaluate(["20", "60 0.5", ""]).fieldErrors[1], notANumber("внешний диаметр диска"));
  });
  test("blanks around the number are no second number", () => {
    assert.deepEqual(shown(evaluate([" 20 ", "\t60\n", "0.5 "])), shown(evaluate(["20", "60", "0.5"])));
  });
  test("one comma is the point, in every field; two are not a number", () => {
    assert.deepEqual(shown(evaluate(["20,5", "60,25", "0,5"])), shown(evaluate(["20.5", "60.25", "0.5"])));
    assert.equal(evaluate(["20", "60", "0,5"]).result, pageResultLine("2.512"));
    assert.equal(evaluate(["20", "60", "0,5,"]).fieldErrors[2], notANumber("диаметр провода"));
    assert.equal(evaluate(["1,2,3", "60", "0.5"]).fieldErrors[0], notANumber("внутренний диаметр диска"));
    assert.equal(evaluate(["2,5.1", "60", "0.5"]).fieldErrors[0], notANumber("внутренний диаметр диска"));
  });
  test("pasted no-break spaces are blanks and the minus sign is '-'", () => {
    for (const [pasted, typed] of [
      [["\u00a020\u00a0", "\u202f60", "0,5\u202f\u00a0"], ["20", "60", "0.5"]],
      [["20", "60\u00a070", "0.5"], ["20", "60 70", "0.5"]],
      [["\u22121", "60", "0.5"], ["-1", "60", "0.5"]],
      [["\u22120", "60", "\u22120,5"], ["-0", "60", "-0.5"]],
      [["20", "60", "5e\u22121"], ["20", "60", "5e-1"]],
    ]) {
      assert.deepEqual(evaluate(pasted), evaluate(typed), JSON.stringify(pasted));
    }
    assert.equal(evaluate(["20", "60", "\u00a05e\u22121\u202f"]).result, pageResultLine("2.512"));
  });
  test("fields left empty or blank are no error", () => {
    assert.deepEqual(shown(evaluate(["", "", ""])), nothing);
    assert.deepEqual(shown(evaluate(["  ", "60", ""])), nothing);
  });
  test("each field shows its own refusal at the same time", () => {
    assert.deepEqual(shown(evaluate(["-1", "abc", "0"])), {
      ...nothing,
      fieldErrors: [
        pageErrorLine("внутренний диаметр диска не может быть отрицательным."),
        notANumber("внешний диаметр диска"),
        pageErrorLine("диаметр провода должен быть больше нуля."),
      ],
    });
  });
});

test("a refusal is mendable while more typing at the field's end can still make it go", () => {
  // Each row: the three fields, and the mendable flags of their refusals.
  for (const [fields, mendable] of [
    [["1e", "1e+", ","], [true, true, true]],
    [["-", "+", "."], [true, true, true]],
    [["20", "6", "0"], [false, true, true]],
    [["20", "6", "0,"], [false, true, true]],
    [["abc", "6 0", "0 "], [false, false, false]],
    [["-5", "1e400", "-0.5"], [false, false, false]],
    [["20", "6e-1", "0e5"], [false, false, false]],
    [["20", "60", "0.5"], [false, false, false]],
  ]) {
    assert.deepEqual(evaluate(fields).fieldMendable, mendable, JSON.stringify(fields));
  }
});

describe("the drawing's diameters", () => {
  test("come from the accepted diameters, even before the wire is given", () => {
    const outcome = evaluate(["20", "60,5", ""]);
    assert.deepEqual([outcome.diskDrawn, outcome.innerDiameter, outcome.outerDiameter], [true, 20, 60.5]);
  });
  test("are not drawn when one is refused, swapped or the disk is a point", () => {
    for (const fields of [["x", "60", ""], ["60", "20", ""], ["0", "0", "1"], ["20", "", ""]]) {
      assert.equal(evaluate(fields).diskDrawn, false, fields.join("|"));
    }
  });
});

test("the page's static texts come from the dialogue", () => {
  const texts = JSON.parse(readFileSync(process.env.PAGE_TEXTS, "utf8"));
  assert.deepEqual(texts.subjects, [
    "ВНУТРЕННИЙ ДИАМЕТР ДИСКА",
    "ВНЕШНИЙ ДИАМЕТР ДИСКА",
    "ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ",
  ]);
  assert.deepEqual(texts.names, ["внутренний диаметр диска", "внешний диаметр диска"]);
  assert.deepEqual(texts.advice, [
    " К расчетной длине провода можно добавить еще пол метра – этого будет достаточно для намотки самой катушки и для вывода свободных концов.",
    "",
    "Расчет позволяет достаточно экономно использовать провод.",
    "",
    "ВАЖНО!!!",
    "Рыхлая намотка уменьшает расход провода, но при этом ухудшается качество будущей катушки и её повторяемость",
  ]);
  for (const key of ["title", "description", "help", "unit", "commaNote", "noscript", "startFailure"]) {
    assert.equal(typeof texts[key], "string", key);
    assert.notEqual(texts[key], "", key);
  }
});

// Runs `run` with owner[name] set to `value`, or absent when that is undefined, and then puts
// back what was there.
async function replacing(owner, name, value, run) {
  const own = Object.getOwnPropertyDescriptor(owner, name);
  if (value === undefined) delete owner[name];
  else owner[name] = value;
  try {
    return await run();
  } finally {
    delete owner[name];
    if (own) Object.defineProperty(owner, name, own);
  }
}

// What a core just started gives for 20, 60 and 0.5.
async function startedResult() {
  const started = await createCore();
  return started.evaluate("20", "60", "0.5").result;
}

test("the core starts from its own bytes, with nothing to fetch", async () => {
  const fetched = [];
  const realFetch = globalThis.fetch;
  const counting = (...request) => {
    fetched.push(request);
    return realFetch(...request);
  };
  assert.equal(await replacing(globalThis, "fetch", counting, startedResult), pageResultLine("2.512"));
  assert.deepEqual(fetched, []);
});

test("a core that cannot start rejects, so that the page can say so", async () => {
  await replacing(globalThis, "WebAssembly", undefined, () => assert.rejects(createCore()));
  // Taken before the global is replaced: the stand-in below has no CompileError of its own.
  const { CompileError } = WebAssembly;
  const refusing = {
    Module: function Module() {
      throw new CompileError("refused");
    },
  };
  await replacing(globalThis, "WebAssembly", refusing, () => assert.rejects(createCore(), CompileError));
});

test("a browser that refuses to compile the core at once starts it as it is given time", async () => {
  // Older Chromium's answer to a synchronous compile of more than a few kilobytes.
  const refusingAtOnce = {
    Module: function Module() {
      throw new RangeError("too large to compile at once");
    },
    instantiate: WebAssembly.instantiate,
  };
  assert.equal(await replacing(globalThis, "WebAssembly", refusingAtOnce, startedResult), pageResultLine("2.512"));
});

test("the core starts alike from the browser's own base64 decoder and from the plain loop", async () => {
  // The browsers of the tests have Uint8Array.fromBase64, node (so far) not: each way in turn.
  let decoded = 0;
  const decoders = {
    "the browser's own": (base64) => {
      ++decoded;
      return new Uint8Array(Buffer.from(base64, "base64"));
    },
    "the plain loop's": undefined,
  };
  for (const [way, decoder] of Object.entries(decoders)) {
    assert.equal(await replacing(Uint8Array, "fromBase64", decoder, startedResult), pageResultLine("2.512"), way);
  }
  assert.equal(decoded, 1);
});

test("a pasted number of millions of digits fits in the core's memory", () => {
  const long = `20.${"0".repeat(5_000_000)}1`;
  assert.equal(evaluate([long, "60", "0,5"]).result, pageResultLine("2.512"));
  assert.equal(evaluate([long, `60${"0".repeat(1_000_000)}e-1000000`, "0.5"]).result, pageResultLine("2.512"));
});

test("the page with its core in one file weighs at most 64 KiB", () => {
  const { size } = statSync(process.env.WEB_PAGE);
  assert.ok(size <= 64 * 1024, `${size} bytes`);
});
