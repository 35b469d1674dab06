// createCore() starts the calculator's core (web/page_bindings.cc) from its WebAssembly, whose
// bytes are below: nothing is fetched. It resolves to { evaluate(inner, outer, wire) } and
// rejects where the core cannot start: no WebAssembly, or its compilation refused.
async function createCore() {
  const wasm = decodeBase64("@CORE_WASM_BASE64@");
  const stopped = (status) => {
    throw new Error(`the calculator's core stopped (${status})`);
  };
  const imports = { wasi_snapshot_preview1: { proc_exit: stopped } };
  let instance;
  try {
    // Compiled and started at once: waiting for WebAssembly.instantiate's promise lets WebKit lay
    // out and paint the page first, several milliseconds before the first result.
    instance = new WebAssembly.Instance(new WebAssembly.Module(wasm), imports);
  } catch (error) {
    // Older Chromium allows only a few kilobytes to be compiled at once on the page's thread.
    if (!(error instanceof RangeError)) throw error;
    ({ instance } = await WebAssembly.instantiate(wasm, imports));
  }
  const { memory, field_room: fieldRoom, evaluate, _initialize: initialize } = instance.exports;
  initialize();
  // The memory keeps its size, so these views stay valid: with a memory that may grow, WebKit's
  // page process failed after a few loads of the page.
  const bytes = new Uint8Array(memory.buffer);
  const words = new Uint32Array(memory.buffer);
  const doubles = new Float64Array(memory.buffer);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  return {
    evaluate(...fields) {
      const encoded = fields.map((text) => encoder.encode(text));
      const starts = fieldRoom(...encoded.map((text) => text.length)) / 4;
      encoded.forEach((text, i) => bytes.set(text, words[starts + i]));
      // Laid out as Outcome in web/page_bindings.cc.
      const at = evaluate();
      const [innerDiameter, outerDiameter] = doubles.subarray(at / 8, at / 8 + 2);
      const [texts, size, flags] = words.subarray(at / 4 + 4, at / 4 + 7);
      const [inner, outer, wire, resultError, result] = decoder
        .decode(bytes.subarray(texts, texts + size))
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
    },
  };
}

// The browser's own decoder where it has one: WebKit's first result came a millisecond or two
// sooner with it than with the loop.
function decodeBase64(base64) {
  if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(base64);
  // A plain loop: Uint8Array.from with a function per byte took WebKit several milliseconds.
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}
if (typeof module === "object") module.exports = createCore;
