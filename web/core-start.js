// createCore() starts the calculator's core (web/page_bindings.cc) from its WebAssembly, whose
// bytes are below: nothing is fetched. It resolves to { evaluate(inner, outer, wire) } and
// rejects where the core cannot start: no WebAssembly, or its compilation refused.
async function createCore() {
  const wasm = Uint8Array.from(atob("@CORE_WASM_BASE64@"), (c) => c.charCodeAt(0));
  const stopped = (status) => {
    throw new Error(`the calculator's core stopped (${status})`);
  };
  const { instance } = await WebAssembly.instantiate(wasm, {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: { proc_exit: stopped },
  });
  const { memory, field_text: fieldText, evaluate, _initialize: initialize } = instance.exports;
  initialize();
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  return {
    evaluate(...fields) {
      fields.forEach((text, i) => {
        const bytes = encoder.encode(text);
        const at = fieldText(i, bytes.length);
        // Views made after each call: the memory may have grown meanwhile.
        new Uint8Array(memory.buffer).set(bytes, at);
      });
      // Laid out as Outcome in web/page_bindings.cc.
      const at = evaluate();
      const [innerDiameter, outerDiameter] = new Float64Array(memory.buffer, at, 2);
      const [texts, size, flags] = new Uint32Array(memory.buffer, at + 16, 3);
      const [inner, outer, wire, resultError, result] = decoder
        .decode(new Uint8Array(memory.buffer, texts, size))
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
if (typeof module === "object") module.exports = createCore;
