// Inside the core's module: the page's evaluate() on the exported functions of
// web/page_bindings.cc, the texts crossing as UTF-8 in the module's memory, which never grows.
const encoder = new TextEncoder();
const decoder = new TextDecoder();
Module["evaluate"] = (...fields) => {
  fields.forEach((text, i) => {
    const bytes = encoder.encode(text);
    HEAPU8.set(bytes, _field_text(i, bytes.length));
  });
  const outcome = _evaluate();
  const [innerDiameter, outerDiameter] = HEAPF64.subarray(outcome / 8, outcome / 8 + 2);
  const [texts, size, flags] = HEAPU32.subarray(outcome / 4 + 4, outcome / 4 + 7);
  const [inner, outer, wire, resultError, result] = decoder
    .decode(HEAPU8.subarray(texts, texts + size))
    .split("\0");
  return {
    fieldErrors: [inner, outer, wire],
    fieldMendable: [0, 1, 2].map((i) => ((flags >> i) & 1) === 1),
    resultError,
    result,
    diskDrawn: (flags & 8) !== 0,
    innerDiameter,
    outerDiameter,
  };
};
