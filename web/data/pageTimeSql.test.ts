import { describe, expect, it } from "vitest";
import { toDateOrNull } from "./mappers/decode";
import { pageTimeSql } from "./pageTimeSql";
import { useDriverDatabase as openSuiteDatabase } from "./testing/driverDatabase";

const db = openSuiteDatabase();

describe("pageTimeSql", () => {
  it("takes a text from 1970 on for the page's form exactly when the page reads it back as itself", async () => {
    const texts = [
      "2025-01-05T10:00:00.000Z",
      "1970-01-01T00:00:00.000Z",
      "2024-02-29T23:59:59.999Z",
      "2025-02-28T12:00:00.000Z",
      "2025-02-29T12:00:00.000Z",
      "2025-04-31T12:00:00.000Z",
      "2025-12-31T12:00:00.000Z",
      "2025-01-00T12:00:00.000Z",
      "2025-00-10T12:00:00.000Z",
      "2025-13-10T12:00:00.000Z",
      "2025-01-10T24:00:00.000Z",
      "2025-01-10T12:60:00.000Z",
      "1969-12-31T23:59:59.999Z",
      "2025-01-05 10:00:00",
      "2025-01-05T10:00:00Z",
      "2025-01-05T10:00:00.000+05:30",
      "someday",
      "",
    ];
    const rows = await db.select(
      `SELECT value AS text, ${pageTimeSql("value")} AS page FROM json_each($1)`,
      [JSON.stringify(texts)],
    );
    const judged = rows.map((row) => [row.text, row.page === 1]);
    const expected = texts.map((text) => [
      text,
      toDateOrNull(text)?.toISOString() === text && text >= "1970",
    ]);
    expect(judged).toEqual(expected);
  });
});
