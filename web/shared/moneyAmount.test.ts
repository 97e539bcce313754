import { describe, expect, it } from "vitest";

import {
  AMOUNT_TOO_LARGE,
  MAX_MONEY_AMOUNT,
  NOT_A_NUMBER,
  TOO_MANY_DECIMALS,
  checkMoneyAmount,
} from "./moneyAmount";

describe("checkMoneyAmount", () => {
  it.each([
    ["250", 250],
    [" 99.5 ", 99.5],
    ["99.50", 99.5],
    ["12.", 12],
    [".75", 0.75],
    ["0", 0],
    ["-1", -1],
    ["- 3.25", -3.25],
    [String(MAX_MONEY_AMOUNT), MAX_MONEY_AMOUNT],
    ["1000000000.00", MAX_MONEY_AMOUNT],
  ])("takes %j as %d", (text, value) => {
    expect(checkMoneyAmount(text)).toEqual({ ok: true, value });
  });

  it.each([
    ["12.345", TOO_MANY_DECIMALS],
    ["0.001", TOO_MANY_DECIMALS],
    ["1e309", NOT_A_NUMBER],
    ["1e3", NOT_A_NUMBER],
    ["Infinity", NOT_A_NUMBER],
    ["0x10", NOT_A_NUMBER],
    ["1,000", NOT_A_NUMBER],
    ["abc", NOT_A_NUMBER],
    ["", NOT_A_NUMBER],
    [".", NOT_A_NUMBER],
    ["99999999999999999999", AMOUNT_TOO_LARGE],
    ["1000000000.01", AMOUNT_TOO_LARGE],
  ])("refuses %j with a message", (text, message) => {
    expect(checkMoneyAmount(text)).toEqual({ ok: false, message });
  });
});
