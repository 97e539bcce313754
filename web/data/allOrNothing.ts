// Writes that must land together or not at all. The desktop connection gets
// them as one execute of the form "BEGIN; ...; COMMIT;" and the bridge rolls
// the whole text back when a statement inside it fails. Each statement is
// written with its own placeholders from $1; they are renumbered here so the
// values stay bound as parameters across the whole text.
//
// The browser stub understands one statement per execute and never fails
// part-way, so there the statements simply run in order.

import { isDesktopShell } from "./desktopShell";
import { rowsAffectedOf, type Connection, type SqlValue } from "./database";

export interface Statement {
  sql: string;
  values?: SqlValue[];
}

/** Joins statements into one transaction text with placeholders numbered across it. */
export function transactionText(statements: readonly Statement[]): {
  sql: string;
  values: SqlValue[];
} {
  const parts: string[] = [];
  const values: SqlValue[] = [];
  for (const statement of statements) {
    const own = statement.values ?? [];
    const offset = values.length;
    parts.push(
      statement.sql
        .trim()
        .replace(/;+$/, "")
        .replace(/\$(\d+)(?![0-9A-Za-z_])/g, (_, n: string) => {
          const index = Number(n);
          if (index < 1 || index > own.length) {
            throw new Error(`Statement placeholder $${n} has no value: ${statement.sql}`);
          }
          return `$${index + offset}`;
        }),
    );
    values.push(...own);
  }
  return { sql: `BEGIN; ${parts.join("; ")}; COMMIT;`, values };
}

/** Runs the statements all-or-nothing; resolves to the rows changed by all of them. */
export async function runAllOrNothing(
  db: Connection,
  statements: readonly Statement[],
): Promise<number> {
  if (statements.length === 0) return 0;
  if (!isDesktopShell()) {
    let changed = 0;
    for (const statement of statements) {
      changed += rowsAffectedOf(await db.execute(statement.sql, statement.values ?? []));
    }
    return changed;
  }
  const { sql, values } = transactionText(statements);
  return rowsAffectedOf(await db.execute(sql, values));
}
