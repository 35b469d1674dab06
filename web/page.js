"use strict";
// Shows what the core says of the three fields; every text, rule and number comes from it, the
// static words already stand in the page.
const questions = ["inner", "outer", "wire"];
const fields = questions.map((id) => document.getElementById(id));
const fieldErrors = questions.map((id) => document.getElementById(id + "-error"));
const result = document.getElementById("result");
const resultError = document.getElementById("result-error");
const advice = document.getElementById("advice");
const disk = document.getElementById("disk");

// How long typing must stop before a refusal that more typing could still mend is shown.
const typingPause = 1000;

// The drawing's own frame: the disk's centre and outer radius, and the hole's radius of the fixed
// sketch shown while the diameters are not both accepted.
const centre = 120;
const outerRadius = 90;
const sketchHoleRadius = 36;
// The arrowheads' length (the marker's width, in the drawing's own units) and the gap that two of
// them need inside the hole; a smaller hole has them outside, pointing in, as a draughtsman would.
// Read from the marker alone: a computed style here would have WebKit work out the whole page's
// style before the core starts, and again at every change the first answers make.
const arrowLength = document.getElementById("arrow").markerWidth.baseVal.value;
const insideGap = 3 * arrowLength;

function draw(outcome) {
  const holeRadius = outcome.diskDrawn
    ? (outerRadius * outcome.innerDiameter) / outcome.outerDiameter
    : sketchHoleRadius;
  disk.classList.toggle("sketch", !outcome.diskDrawn);
  document.getElementById("hole").setAttribute("r", holeRadius);
  const left = centre - holeRadius;
  const right = centre + holeRadius;
  const inside = right - left >= insideGap;
  for (const [side, x, outward] of [["left", left, -1], ["right", right, 1]]) {
    const extension = document.getElementById(`inner-${side}`);
    extension.setAttribute("x1", x);
    extension.setAttribute("x2", x);
    // Each half of the dimension line ends in its arrowhead at the extension line.
    const measure = document.getElementById(`inner-measure-${side}`);
    measure.setAttribute("x1", inside ? centre : x + outward * 3 * arrowLength);
    measure.setAttribute("x2", x);
  }
}

// A refusal that more typing could mend waits while the user types: "6" on the way to "60" is
// no error to show. Each field keeps the refusal it shows, so that one already shown stays
// while it still holds, rather than going and coming back with each key.
let typing = false;
let pauseTimer;
const shownErrors = ["", "", ""];

function show() {
  if (core === undefined) return; // starting again, see pageshow below
  const outcome = core.evaluate(fields[0].value, fields[1].value, fields[2].value);
  outcome.fieldErrors.forEach((error, i) => {
    const held = typing && outcome.fieldMendable[i] && error !== shownErrors[i];
    shownErrors[i] = held ? "" : error;
    fieldErrors[i].textContent = shownErrors[i];
    if (shownErrors[i] === "") fields[i].removeAttribute("aria-invalid");
    else fields[i].setAttribute("aria-invalid", "true");
  });
  resultError.textContent = outcome.resultError;
  result.value = outcome.result;
  advice.hidden = outcome.result === "";
  draw(outcome);
}

function settle() {
  clearTimeout(pauseTimer);
  typing = false;
  show();
}

let core;
const startFailure = document.getElementById("start-failure");

// Resolves to whether the core started. One that cannot (no WebAssembly, or its script refused)
// leaves the fields without answers: the page says so in the line kept for that.
function startCore() {
  return Promise.resolve()
    .then(() => createCore())
    .then(
      (started) => {
        core = started;
        settle();
        return true;
      },
      () => {
        startFailure.hidden = false;
        return false;
      },
    );
}

// In the back-forward cache a page lets its core go: while WebKit holds four WebAssembly
// memories, each new one has it collect its whole heap, through the next page's start.
// Back, WebKit resets its form (which takes no autocompletion) in a task of its own, which may
// come after the new core's first answer: what each control holds becomes what it resets to.
addEventListener("pagehide", () => {
  clearTimeout(pauseTimer);
  core = undefined;
  for (const control of [...fields, result]) control.defaultValue = control.value;
});
addEventListener("pageshow", (event) => {
  if (event.persisted) startCore();
});

startCore().then((started) => {
  if (!started) return;
  fields.forEach((field, i) => {
    field.addEventListener("input", () => {
      typing = true;
      clearTimeout(pauseTimer);
      pauseTimer = setTimeout(settle, typingPause);
      show();
    });
    field.addEventListener("blur", settle);
    field.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      // Leaving the field, as ever, shows what waited for the pause.
      if (i + 1 < fields.length) {
        fields[i + 1].focus();
      } else {
        // The last field: the keyboard goes away and the answer comes into sight.
        field.blur();
        result.scrollIntoView({ block: "nearest" });
      }
    });
  });
  const form = document.getElementById("answers");
  form.addEventListener("submit", (event) => event.preventDefault());
  document.documentElement.dataset.ready = "";
});
