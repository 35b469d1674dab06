// createCore() starts the calculator's core with its WebAssembly from the bytes below, handed
// over, so that nothing is fetched; it resolves to { evaluate(inner, outer, wire) } and rejects
// where the core cannot start.
async function createCore() {
  const wasmBinary = Uint8Array.from(atob("@WASM_BASE64@"), (c) => c.charCodeAt(0));
  const core = await createCoreModule({ wasmBinary });
  return { evaluate: core.evaluate };
}
if (typeof module === "object") module.exports = createCore;
