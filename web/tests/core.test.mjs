// The page's core under node: every answer of the console's table through the same
// WebAssembly the page embeds, and the rules of a field.
import assert from "node:assert/strict";
import { createRequire } from "node:module";
import { before, describe, test } from "node:test";

import {
  answerCases,
  errorLine,
  fieldsOf,
  hasComma,
  isMissing,
  placeOf,
  resultLine,
  withPoint,
} from "./answers.mjs";

const createCore = createRequire(import.meta.url)(process.env.PAGE_CORE);
let core;
before(async () => {
  core = await createCore();
});

const evaluate = (fields) => core.evaluate(...fields);

// Everything the page shows of an outcome but the drawing.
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
      assert.deepEqual(shown(evaluate(fieldsOf(input))), { ...nothing, result: resultLine(digits) });
    });
  }
  for (const { input, error } of answerCases.refusals) {
    const fields = fieldsOf(input);
    if (hasComma(fields)) {
      test(`${JSON.stringify(input)} reads its comma as the point`, () => {
        const outcome = shown(evaluate(fields));
        assert.deepEqual(outcome, shown(evaluate(withPoint(fields))));
        assert.match(outcome.result, /^РЕЗУЛЬТАТ= /);
      });
    } else if (isMissing(error)) {
      test(`${JSON.stringify(input)} shows nothing yet`, () => {
        assert.deepEqual(shown(evaluate(fields)), nothing);
      });
    } else {
      test(`${JSON.stringify(input)} is refused: ${error}`, () => {
        const place = placeOf(error);
        const want = structuredClone(nothing);
        if (place === "result") want.resultError = errorLine(error);
        else want.fieldErrors[place] = errorLine(error);
        assert.deepEqual(shown(evaluate(fields)), want);
      });
    }
  }
});

describe("a field holds one number", () => {
  const notANumber = (name) =>
    errorLine(`${name} введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5`);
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
    assert.equal(evaluate(["20", "60", "0,5"]).result, resultLine("2.512"));
    assert.equal(evaluate(["20", "60", "0,5,"]).fieldErrors[2], notANumber("диаметр провода"));
    assert.equal(evaluate(["1,2,3", "60", "0.5"]).fieldErrors[0], notANumber("внутренний диаметр диска"));
    assert.equal(evaluate(["2,5.1", "60", "0.5"]).fieldErrors[0], notANumber("внутренний диаметр диска"));
  });
  test("fields left empty or blank are no error", () => {
    assert.deepEqual(shown(evaluate(["", "", ""])), nothing);
    assert.deepEqual(shown(evaluate(["  ", "60", ""])), nothing);
  });
  test("each field shows its own refusal at the same time", () => {
    assert.deepEqual(shown(evaluate(["-1", "abc", "0"])), {
      ...nothing,
      fieldErrors: [
        errorLine("внутренний диаметр диска не может быть отрицательным."),
        notANumber("внешний диаметр диска"),
        errorLine("диаметр провода должен быть больше нуля."),
      ],
    });
  });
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

test("the texts the page shows come from the dialogue", () => {
  assert.deepEqual([0, 1, 2].map((i) => core.subject(i)), [
    "ВНУТРЕННИЙ ДИАМЕТР ДИСКА",
    "ВНЕШНИЙ ДИАМЕТР ДИСКА",
    "ДИАМЕТР ПРОВОДА С УЧЁТОМ ИЗОЛЯЦИИ",
  ]);
  assert.deepEqual(core.advice().split("\n"), [
    " К расчетной длине провода можно добавить еще пол метра – этого будет достаточно для намотки самой катушки и для вывода свободных концов.",
    "",
    "Расчет позволяет достаточно экономно использовать провод.",
    "",
    "ВАЖНО!!!",
    "Рыхлая намотка уменьшает расход провода, но при этом ухудшается качество будущей катушки и её повторяемость",
  ]);
});
