import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { apiRequest } from "../apiRequest";
import { installRecordingStorage, type RecordingStorage } from "./testing/recordingStorage";

let recorder: RecordingStorage;

beforeEach(() => {
  recorder = installRecordingStorage();
  recorder.answer("updateBookingsPaymentStatus", async (ids) => ({
    success: true,
    count: ids.length,
  }));
});

afterEach(() => recorder.restore());

describe("payment routes", () => {
  it("pays the bookings in one storage call", async () => {
    const answer = await apiRequest("POST", "/api/bookings/payment-status", {
      bookingIds: ["a", "b"],
      paymentStatus: "paid",
      paymentMethod: "card",
    });
    expect(answer).toEqual({ success: true, count: 2 });
    expect(recorder.calls).toEqual([
      { op: "updateBookingsPaymentStatus", args: [["a", "b"], "paid", "card"] },
    ]);
  });

  it.each<[string, unknown, Record<string, string>]>([
    [
      "all three parts",
      { cashAmount: "100.00", upiAmount: "50.00", cardAmount: "25.50" },
      { cashAmount: "100.00", upiAmount: "50.00", cardAmount: "25.50" },
    ],
    [
      "no card part",
      { cashAmount: "100.00", upiAmount: "", cardAmount: "" },
      { cashAmount: "100.00", cardAmount: "0" },
    ],
    [
      "numbers",
      { cashAmount: 10, upiAmount: 0 },
      { cashAmount: "10", upiAmount: "0", cardAmount: "0" },
    ],
  ])("sends a split payment with %s", async (_label, amounts, split) => {
    await apiRequest("POST", "bookings/split-payment", {
      bookingIds: ["a"],
      ...(amounts as object),
    });
    expect(recorder.calls).toEqual([
      { op: "updateBookingsPaymentStatus", args: [["a"], "paid", "split", split] },
    ]);
  });

  it.each<[string, string, unknown, string]>([
    [
      "no booking list",
      "payment-status",
      { paymentStatus: "paid", paymentMethod: "cash" },
      "Choose at least one booking to take the payment for.",
    ],
    [
      "an empty booking list",
      "payment-status",
      { bookingIds: [], paymentStatus: "paid", paymentMethod: "cash" },
      "Choose at least one booking to take the payment for.",
    ],
    [
      "a booking id that is not text",
      "split-payment",
      { bookingIds: ["a", 7] },
      "Choose at least one booking to take the payment for.",
    ],
    [
      "an unknown method",
      "payment-status",
      { bookingIds: ["a"], paymentStatus: "paid", paymentMethod: "cheque" },
      "Unknown payment method: cheque.",
    ],
    [
      "an unknown status",
      "payment-status",
      { bookingIds: ["a"], paymentStatus: "done", paymentMethod: "cash" },
      "Unknown payment status: done.",
    ],
    [
      "a negative amount",
      "split-payment",
      { bookingIds: ["a"], cashAmount: "-5" },
      "Payment amounts must be numbers of zero or more.",
    ],
    [
      "an amount that is not a number",
      "split-payment",
      { bookingIds: ["a"], upiAmount: "ten" },
      "Payment amounts must be numbers of zero or more.",
    ],
    ["no body", "split-payment", undefined, "The request body must be an object of fields."],
  ])("refuses %s", async (_label, route, body, message) => {
    await expect(apiRequest("POST", `bookings/${route}`, body)).rejects.toThrow(message);
    expect(recorder.calls).toEqual([]);
  });
});
