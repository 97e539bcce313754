import { describe, expect, it } from "vitest";
import { compressImage, MAX_BYTES, type ImageCodec } from "./compressImage";

interface Fake {
  width: number;
  height: number;
}

// An encoder whose output size is chosen by the test, recording each call.
function codec(image: Fake | null, bytesFor: (attempt: number) => number) {
  const calls: Array<{ width: number; height: number; quality: number }> = [];
  const fake: ImageCodec<Fake> = {
    decode: async () => image,
    encode: (_img, width, height, quality) => {
      calls.push({ width, height, quality });
      const payload = "A".repeat(Math.ceil((bytesFor(calls.length) * 4) / 3));
      return `data:image/jpeg;base64,${payload}`;
    },
  };
  return { fake, calls };
}

describe("compressImage", () => {
  it("draws a 4000×3000 photograph at 1600×1200 and keeps the first small enough encoding", async () => {
    const { fake, calls } = codec({ width: 4000, height: 3000 }, () => 200_000);
    const out = await compressImage("data:image/png;base64,xx", fake);
    expect(calls).toEqual([{ width: 1600, height: 1200, quality: 0.82 }]);
    expect(out.startsWith("data:image/jpeg;base64,")).toBe(true);
  });

  it("lowers the quality to 0.34, then the scale, and returns the 14th encoding", async () => {
    const { fake, calls } = codec({ width: 1000, height: 500 }, () => MAX_BYTES + 1000);
    const out = await compressImage("data:image/png;base64,xx", fake);
    expect(calls).toHaveLength(14);
    expect(calls.map((c) => c.quality.toFixed(2))).toEqual([
      "0.82",
      "0.74",
      "0.66",
      "0.58",
      "0.50",
      "0.42",
      "0.34",
      "0.34",
      "0.34",
      "0.34",
      "0.34",
      "0.34",
      "0.34",
      "0.34",
    ]);
    expect(calls.slice(6).map((c) => c.width)).toEqual(
      [0, 1, 2, 3, 4, 5, 6, 7].map((n) => Math.round(1000 * 0.82 ** n)).slice(0, 8),
    );
    expect(calls[13]!.width).toBe(Math.round(1000 * 0.82 ** 7)); // about 0.249 of the start
    expect(out.length).toBeGreaterThan(MAX_BYTES);
  });

  it("stops at the first encoding within the limit", async () => {
    const { fake, calls } = codec({ width: 800, height: 600 }, (n) =>
      n < 3 ? 400_000 : MAX_BYTES,
    );
    await compressImage("data:image/png;base64,xx", fake);
    expect(calls.map((c) => c.quality)).toEqual([0.82, 0.74, 0.66]);
    expect(calls[0]).toMatchObject({ width: 800, height: 600 });
  });

  it("re-encodes a 1×1 picture once at 0.82", async () => {
    const { fake, calls } = codec({ width: 1, height: 1 }, () => 10);
    await compressImage("data:image/png;base64,xx", fake);
    expect(calls).toEqual([{ width: 1, height: 1, quality: 0.82 }]);
  });

  it("passes a picture that does not decode on unchanged", async () => {
    const { fake, calls } = codec(null, () => 10);
    expect(await compressImage("data:image/png;base64,broken", fake)).toBe(
      "data:image/png;base64,broken",
    );
    expect(calls).toHaveLength(0);
  });
});
