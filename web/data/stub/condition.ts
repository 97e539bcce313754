// WHERE conditions of the browser SQL stub: a tokenizer, a parser into a
// small tree and an evaluator against one row. The grammar is OR of AND-groups
// of terms; a term is a parenthesised condition or a name with an optional
// test. Forms the stub does not know evaluate to true.

import { asNumber, type StubRow, type StubValue } from "./sqlText";

type Token =
  { kind: "value"; value: StubValue } | { kind: "name"; name: string } | { kind: "op"; op: string };

const WORD_OPS = new Set(["AND", "OR", "IN", "LIKE"]);
const SYMBOL_OPS = ["<>", "!=", "<=", ">=", "=", "<", ">", ",", "(", ")"];

export function tokenize(text: string): Token[] {
  const tokens: Token[] = [];
  let i = 0;
  while (i < text.length) {
    const ch = text.charAt(i);
    if (/\s/.test(ch)) {
      i += 1;
      continue;
    }
    if (ch === "'") {
      let value = "";
      let j = i + 1;
      while (j < text.length) {
        const c = text.charAt(j);
        if (c === "'") {
          if (text.charAt(j + 1) === "'") {
            value += "'";
            j += 2;
            continue;
          }
          break;
        }
        value += c;
        j += 1;
      }
      tokens.push({ kind: "value", value });
      i = j + 1;
      continue;
    }
    const rest = text.slice(i);
    const number = /^-?\d+(?:\.\d+)?/.exec(rest);
    if (number) {
      tokens.push({ kind: "value", value: Number(number[0]) });
      i += number[0].length;
      continue;
    }
    const isNotNull = /^IS\s+NOT\s+NULL(?![A-Za-z0-9_])/i.exec(rest);
    if (isNotNull) {
      tokens.push({ kind: "op", op: "IS NOT NULL" });
      i += isNotNull[0].length;
      continue;
    }
    const isNull = /^IS\s+NULL(?![A-Za-z0-9_])/i.exec(rest);
    if (isNull) {
      tokens.push({ kind: "op", op: "IS NULL" });
      i += isNull[0].length;
      continue;
    }
    const name = /^[A-Za-z_][A-Za-z0-9_]*/.exec(rest);
    if (name) {
      const upper = name[0].toUpperCase();
      tokens.push(
        WORD_OPS.has(upper) ? { kind: "op", op: upper } : { kind: "name", name: name[0] },
      );
      i += name[0].length;
      continue;
    }
    const symbol = SYMBOL_OPS.find((op) => rest.startsWith(op));
    if (symbol) {
      tokens.push({ kind: "op", op: symbol === "!=" ? "<>" : symbol });
      i += symbol.length;
      continue;
    }
    i += 1; // any other character is skipped
  }
  return tokens;
}

type Operand = { kind: "value"; value: StubValue } | { kind: "column"; name: string };

export type Condition =
  | { kind: "always" }
  | { kind: "or"; groups: Condition[] }
  | { kind: "and"; terms: Condition[] }
  | { kind: "truthy"; column: string }
  | { kind: "isNull"; column: string; negate: boolean }
  | { kind: "in"; column: string; values: StubValue[] }
  | { kind: "compare"; column: string; op: string; operand: Operand };

const COMPARISONS = new Set(["=", "<>", "<", ">", "<=", ">=", "LIKE"]);

class Parser {
  private pos = 0;
  constructor(private readonly tokens: Token[]) {}

  private peek(): Token | undefined {
    return this.tokens[this.pos];
  }

  private isOp(op: string): boolean {
    const t = this.peek();
    return t !== undefined && t.kind === "op" && t.op === op;
  }

  parseOr(): Condition {
    const groups = [this.parseAnd()];
    while (this.isOp("OR")) {
      this.pos += 1;
      groups.push(this.parseAnd());
    }
    return groups.length === 1 ? (groups[0] as Condition) : { kind: "or", groups };
  }

  private parseAnd(): Condition {
    const terms = [this.parseTerm()];
    while (this.isOp("AND")) {
      this.pos += 1;
      terms.push(this.parseTerm());
    }
    return terms.length === 1 ? (terms[0] as Condition) : { kind: "and", terms };
  }

  private parseTerm(): Condition {
    const first = this.peek();
    if (first === undefined) return { kind: "always" };
    if (first.kind === "op" && first.op === "(") {
      this.pos += 1;
      const inner = this.parseOr();
      if (this.isOp(")")) this.pos += 1;
      return inner;
    }
    if (first.kind !== "name") {
      this.pos += 1;
      return { kind: "always" };
    }
    this.pos += 1;
    const column = first.name;
    const next = this.peek();
    if (next === undefined || next.kind !== "op") {
      return next === undefined ? { kind: "truthy", column } : { kind: "always" };
    }
    if (next.op === "IS NULL" || next.op === "IS NOT NULL") {
      this.pos += 1;
      return { kind: "isNull", column, negate: next.op === "IS NOT NULL" };
    }
    if (next.op === "IN") {
      this.pos += 1;
      if (this.isOp("(")) this.pos += 1;
      const values: StubValue[] = [];
      for (let t = this.peek(); t !== undefined; t = this.peek()) {
        this.pos += 1;
        if (t.kind === "op" && t.op === ")") break;
        if (t.kind === "value") values.push(t.value);
      }
      return { kind: "in", column, values };
    }
    if (COMPARISONS.has(next.op)) {
      this.pos += 1;
      const operandToken = this.peek();
      if (operandToken === undefined || operandToken.kind === "op") return { kind: "always" };
      this.pos += 1;
      const operand: Operand =
        operandToken.kind === "value"
          ? { kind: "value", value: operandToken.value }
          : { kind: "column", name: operandToken.name };
      return { kind: "compare", column, op: next.op, operand };
    }
    // A name followed by AND, OR, ")" or "," tests the column's truth.
    return { kind: "truthy", column };
  }
}

/** Parses a WHERE condition; tokens left after a complete condition are ignored. */
export function parseCondition(text: string): Condition {
  return new Parser(tokenize(text)).parseOr();
}

function normalise(value: unknown): unknown {
  if (value === true) return 1;
  if (value === false) return 0;
  return value;
}

function looselyEqual(a: unknown, b: unknown): boolean {
  if (a == b) return true;
  if (a === null || a === undefined || b === null || b === undefined) return false;
  return String(a) === String(b);
}

function likePattern(pattern: string): RegExp {
  let source = "";
  for (const ch of pattern) {
    if (ch === "%") source += "[\\s\\S]*";
    else if (ch === "_") source += "[\\s\\S]";
    else source += ch.replace(/[.*+?^${}()|[\]\\/]/g, "\\$&");
  }
  return new RegExp(`^${source}$`, "i");
}

function orderCompare(a: unknown, b: unknown): number | null {
  if (a === null || a === undefined || b === null || b === undefined) return null;
  const na = asNumber(a);
  const nb = asNumber(b);
  if (na !== null && nb !== null) return na - nb;
  // Dates and other texts are compared as text, so ISO timestamps order.
  const sa = String(a);
  const sb = String(b);
  return sa < sb ? -1 : sa > sb ? 1 : 0;
}

/** Evaluates a parsed condition against one row. */
export function matches(condition: Condition, row: StubRow): boolean {
  switch (condition.kind) {
    case "always":
      return true;
    case "or":
      return condition.groups.some((g) => matches(g, row));
    case "and":
      return condition.terms.every((t) => matches(t, row));
    case "truthy":
      return Boolean(row[condition.column]);
    case "isNull": {
      const value = row[condition.column];
      const isNull = value === null || value === undefined;
      return condition.negate ? !isNull : isNull;
    }
    case "in": {
      const value = row[condition.column];
      return condition.values.some((v) => v === value);
    }
    case "compare": {
      const left = normalise(row[condition.column]);
      const right = normalise(
        condition.operand.kind === "value" ? condition.operand.value : row[condition.operand.name],
      );
      switch (condition.op) {
        case "=":
          return looselyEqual(left, right);
        case "<>":
          return !looselyEqual(left, right);
        case "LIKE":
          if (left === null || left === undefined) return false;
          return likePattern(String(right ?? "")).test(String(left));
        default: {
          const order = orderCompare(left, right);
          if (order === null) return false;
          if (condition.op === "<") return order < 0;
          if (condition.op === ">") return order > 0;
          if (condition.op === "<=") return order <= 0;
          return order >= 0;
        }
      }
    }
  }
}
