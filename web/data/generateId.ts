function randomNibbles(count: number): Uint8Array {
  const bytes = new Uint8Array(count);
  globalThis.crypto.getRandomValues(bytes);
  return bytes.map((byte) => byte & 0x0f);
}

/** A new UUID version 4 text: 36 lower-case hexadecimal characters with hyphens. */
export function generateId(): string {
  const nibbles = randomNibbles(32);
  let index = 0;
  return "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".replace(/[xy]/g, (slot) => {
    const value = nibbles[index++] ?? 0;
    return (slot === "x" ? value : (value & 0x3) | 0x8).toString(16);
  });
}
