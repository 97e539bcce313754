// The page's client of the host's SQL bridge. Loaded on demand only (through
// a dynamic import in database.ts), so the bundler gives it its own chunk.

import type {
  ArraysOptions,
  ColumnSet,
  SqlRow,
  SqlRowArrays,
  SqlValue,
  WriteResult,
} from "./sqlTypes";
import { columnSetFromLayout, rowsFromColumnLayout } from "./columnLayout";
import { invokeHost } from "./hostBridge";
import { toSqlValue } from "./sqlValue";

// The bridge would bind true as the text "true" and a Date as quoted JSON
// text; whatever a caller slips through, flags go as 0/1 and times as ISO text.
function encodeValues(values: readonly unknown[]): SqlValue[] {
  return values.map(toSqlValue);
}

function toNumber(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

export default class Database {
  readonly path: string;

  private constructor(path: string) {
    this.path = path;
  }

  /** Opens (or re-opens) the database at `address`, e.g. "sqlite:korvinel_pos.db". */
  static async load(address: string): Promise<Database> {
    const answer = await invokeHost("plugin:sql|load", { db: address });
    return new Database(typeof answer === "string" ? answer : address);
  }

  /** Sends one statement; both commands answer with a list. */
  private async run(
    command: "execute" | "select",
    query: string,
    values: SqlValue[],
  ): Promise<unknown[]> {
    const answer = await invokeHost(`plugin:sql|${command}`, {
      db: this.path,
      query,
      values: encodeValues(values),
    });
    if (!Array.isArray(answer)) {
      throw new Error(`The SQL bridge answered ${command} with an unexpected value.`);
    }
    return answer;
  }

  /**
   * A select whose rows come as lists of values under one list of column
   * names: a large read's text is then mostly values, not names repeated on
   * every row. They cross the bridge column by column, each repeated value
   * once (see columnLayout.ts), and the times of `options.times` as
   * numbers, which come out as Dates.
   */
  async selectArrays(
    query: string,
    values: SqlValue[] = [],
    options: ArraysOptions = {},
  ): Promise<SqlRowArrays> {
    const rows = rowsFromColumnLayout(await this.selectInColumns(query, values, options));
    if (!rows) throw new Error("The SQL bridge answered select with an unexpected value.");
    return rows;
  }

  /**
   * The select of selectArrays with its columns as they crossed: the
   * times of `options.times` stay numbers (see columnLayout.ts).
   */
  async selectColumns(
    query: string,
    values: SqlValue[] = [],
    options: ArraysOptions = {},
  ): Promise<ColumnSet> {
    const set = columnSetFromLayout(await this.selectInColumns(query, values, options));
    if (!set) throw new Error("The SQL bridge answered select with an unexpected value.");
    return set;
  }

  private selectInColumns(query: string, values: SqlValue[], options: ArraysOptions) {
    const times = options.times ?? [];
    return invokeHost("plugin:sql|select", {
      db: this.path,
      query,
      values: encodeValues(values),
      shape: "columns",
      // The times of a listed column sent as a list come as steps, a third
      // of the digits (see columnLayout.ts).
      ...(times.length > 0 ? { times, steps: true } : {}),
    });
  }

  async execute(query: string, values: SqlValue[] = []): Promise<WriteResult> {
    const answer = await this.run("execute", query, values);
    return { rowsAffected: toNumber(answer[0]), lastInsertId: toNumber(answer[1]) };
  }

  async select(query: string, values: SqlValue[] = []): Promise<SqlRow[]> {
    return (await this.run("select", query, values)) as SqlRow[];
  }

  /** Closes this database's pool. The page itself never calls it. */
  async close(address: string = this.path): Promise<boolean> {
    const answer = await invokeHost("plugin:sql|close", { db: address });
    return answer === true;
  }
}

export { Database };
