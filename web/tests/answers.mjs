// The answers every build of the program is tested with, read from the JSON the build writes
// from tests/answer_cases.h, and what the page must show for them.
import { readFileSync } from "node:fs";

const questions = 3;
// Each error line but the result's names the answer it concerns first.
const names = ["внутренний диаметр диска", "внешний диаметр диска", "диаметр провода"];

export const answerCases = JSON.parse(readFileSync(process.env.ANSWER_CASES, "utf8"));

// The console's answers as the page's fields: one answer a field, and an empty field for an
// answer the console never got.
export function fieldsOf(input) {
  const answers = input.split(/\s+/).filter((answer) => answer !== "");
  if (answers.length > questions) throw new Error(`more answers than fields: ${input}`);
  return [...answers, ...Array(questions - answers.length).fill("")];
}

// The console ends at the first answer it cannot use; a comma there ends the number. In a
// field one comma stands for the point, so the page answers what the point would give.
export const withPoint = (fields) => fields.map((field) => field.replace(",", "."));
export const hasComma = (fields) => fields.some((field) => field.includes(","));

// A missing answer is no error on the page: the field is simply empty.
export const isMissing = (error) => error.endsWith(" не введён.");

// Where the page shows a refusal: the index of its field, or "result".
export function placeOf(error) {
  const field = names.findIndex((name) => error.startsWith(name));
  return field === -1 ? "result" : field;
}

export const resultLine = (digits) => `РЕЗУЛЬТАТ= ${digits} МЕТРОВ `;

export const errorLine = (words) => `ОШИБКА: ${words}`;

// The page's own words for a number it cannot read: a comma may separate the fraction too.
const consoleNotANumber = " введён неверно. Введите число, дробную часть отделяйте точкой, например 0.5";
const pageNotANumber = " введён неверно. Введите число, дробную часть отделяйте точкой или запятой, например 0,5";
export const pageErrorLine = (words) => errorLine(words.replace(consoleNotANumber, pageNotANumber));

// The console's digits, "2.512" or "3.925e+09", in the page's notation: "2,512", "3,925·10⁹".
const superscripts = "⁰¹²³⁴⁵⁶⁷⁸⁹";
export function pageNotation(digits) {
  return digits
    .replace(".", ",")
    .replace(/e([+-])0*(\d+)$/, (_, sign, power) =>
      "·10" + (sign === "-" ? "⁻" : "") + [...power].map((d) => superscripts[d]).join(""));
}
export const pageResultLine = (digits) => `Длина провода: ${pageNotation(digits)}\u00a0м`;
