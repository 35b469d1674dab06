"use strict";
// Shows what the core says of the three fields; every text, rule and number comes from it.
createCore().then((core) => {
  const questions = ["inner", "outer", "wire"];
  const fields = questions.map((id) => document.getElementById(id));
  const fieldErrors = questions.map((id) => document.getElementById(id + "-error"));
  const result = document.getElementById("result");
  const resultError = document.getElementById("result-error");
  const advice = document.getElementById("advice");
  const disk = document.getElementById("disk");

  questions.forEach((id, i) => {
    document.getElementById(id + "-label").textContent = core.subject(i);
  });
  document.getElementById("inner-name").textContent = core.name(0);
  document.getElementById("outer-name").textContent = core.name(1);
  document.getElementById("comma-note").textContent = core.commaNote();
  advice.textContent = core.advice();

  // The drawing's own frame: the disk's centre and outer radius, and the hole's radius of the
  // fixed sketch shown while the diameters are not both accepted.
  const centre = 120;
  const outerRadius = 90;
  const sketchHoleRadius = 36;

  function draw(outcome) {
    const holeRadius = outcome.diskDrawn
      ? (outerRadius * outcome.innerDiameter) / outcome.outerDiameter
      : sketchHoleRadius;
    disk.classList.toggle("sketch", !outcome.diskDrawn);
    document.getElementById("hole").setAttribute("r", holeRadius);
    const left = centre - holeRadius;
    const right = centre + holeRadius;
    for (const [id, x] of [["inner-left", left], ["inner-right", right]]) {
      const line = document.getElementById(id);
      line.setAttribute("x1", x);
      line.setAttribute("x2", x);
    }
    const measure = document.getElementById("inner-measure");
    measure.setAttribute("x1", left);
    measure.setAttribute("x2", right);
  }

  function show() {
    const outcome = core.evaluate(fields[0].value, fields[1].value, fields[2].value);
    outcome.fieldErrors.forEach((error, i) => {
      fieldErrors[i].textContent = error;
      fields[i].toggleAttribute("aria-invalid", error !== "");
    });
    resultError.textContent = outcome.resultError;
    result.textContent = outcome.result;
    advice.hidden = outcome.result === "";
    draw(outcome);
  }

  fields.forEach((field, i) => {
    field.addEventListener("input", show);
    field.addEventListener("keydown", (event) => {
      if (event.key !== "Enter") return;
      event.preventDefault();
      if (i + 1 < fields.length) fields[i + 1].focus();
    });
  });
  document.getElementById("answers").addEventListener("submit", (event) => event.preventDefault());
  show();
  document.documentElement.dataset.ready = "";
});
