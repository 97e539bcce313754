import { beforeEach, describe, expect, it, vi } from "vitest";
import type { Booking, FoodOrderLine } from "@/data/records";
import { storage } from "@/data/storage";
import { useDriverDatabase as openSuiteDatabase } from "@/data/testing/driverDatabase";
import type { ToastFields } from "@/ui/toast-store";
import { payInFull, paySplit, refreshAndArchive } from "./paymentActions";

// Payments and archiving through the real SQL bridge, rows read back.

const db = openSuiteDatabase();
let toasts: ToastFields[];
const deps = { notify: (t: ToastFields) => void toasts.push(t), refresh: vi.fn(), desktop: true };

const HOUR = 3_600_000;
let seat = 0;

async function booking(fields: {
  price?: string;
  groupId?: string;
  ended?: boolean;
  status?: Booking["status"];
  foodOrders?: FoodOrderLine[];
}): Promise<Booking> {
  seat += 1;
  const now = Date.now();
  const created = await storage.createBooking({
    category: "PC",
    seatNumber: seat,
    seatName: `PC-${seat}`,
    customerName: "Ravi",
    startTime: new Date(now - 2 * HOUR).toISOString(),
    endTime: new Date(fields.ended ? now - HOUR : now + HOUR).toISOString(),
    price: fields.price ?? "100",
    status: fields.status ?? "running",
    groupId: fields.groupId ?? null,
    groupCode: fields.groupId ?? null,
    foodOrders: fields.foodOrders ?? [],
  });
  return (await storage.getBookingById(created.id))!;
}

const paymentRow = async (id: string) =>
  (
    await db.select(
      "SELECT payment_status, payment_method, cash_amount, upi_amount, last_payment_action FROM bookings WHERE id = $1",
      [id],
    )
  )[0];

beforeEach(async () => {
  toasts = [];
  await db.clear("bookings", "booking_history");
});

describe("payments", () => {
  it("records each group member's own amount as its card part", async () => {
    const tea: FoodOrderLine = { foodId: "t", foodName: "Tea", price: "20", quantity: 2 };
    const group = [
      await booking({ groupId: "G", price: "100" }),
      await booking({ groupId: "G", price: "80.5", foodOrders: [tea] }),
      await booking({ groupId: "G", price: "60" }),
    ];
    expect(await payInFull(group, "card", deps)).toBe(true);
    const rows = await Promise.all(group.map((b) => paymentRow(b.id)));
    expect(rows.map((r) => JSON.parse(String(r?.last_payment_action)).cardAmount)).toEqual([
      "100.00",
      "120.50",
      "60.00",
    ]);
    expect(rows.every((r) => r?.payment_status === "paid" && r.payment_method === "card")).toBe(
      true,
    );
    expect(toasts).toEqual([
      { title: "Payment Confirmed", description: "3 booking(s) marked as paid via Card" },
    ]);
  });

  it("refuses a mixed selection and writes nothing", async () => {
    const grouped = await booking({ groupId: "G" });
    const single = await booking({});
    expect(await payInFull([grouped, single], "cash", deps)).toBe(false);
    expect((await paymentRow(single.id))?.payment_status).toBe("unpaid");
    expect(toasts[0]?.title).toBe("Mixed selection not allowed");
  });

  it("reports a failed write as an error, never as confirmed", async () => {
    const gone = await booking({});
    await db.execute("DELETE FROM bookings");
    const error = vi.spyOn(console, "error").mockImplementation(() => undefined);
    expect(await payInFull([gone], "upi_online", deps)).toBe(false);
    error.mockRestore();
    expect(toasts).toEqual([
      { title: "Error", description: "Failed to update payment status", variant: "destructive" },
    ]);
  });

  it("stores the split parts on every booking of the payment", async () => {
    const a = await booking({ groupId: "G" });
    const b = await booking({ groupId: "G", price: "150" });
    await paySplit(
      [a.id, b.id],
      { cashAmount: "100.00", upiAmount: "100.00", cardAmount: "50.00" },
      deps,
    );
    for (const id of [a.id, b.id]) {
      const row = await paymentRow(id);
      expect([row?.payment_method, row?.cash_amount, row?.upi_amount]).toEqual([
        "split",
        "100.00",
        "100.00",
      ]);
      expect(JSON.parse(String(row?.last_payment_action))).toEqual({ cardAmount: "50.00" });
    }
  });
});

describe("refresh", () => {
  it("moves paid, ended bookings into the history and leaves the rest live", async () => {
    const paidEnded = await booking({ ended: true, status: "completed" });
    const paidRunning = await booking({});
    const unpaidEnded = await booking({ ended: true, status: "expired" });
    const notShown = await booking({ ended: true, status: "expired" });
    await storage.updateBookingsPaymentStatus(
      [paidEnded.id, paidRunning.id, notShown.id],
      "paid",
      "cash",
    );
    const shown = [paidEnded, paidRunning, unpaidEnded].map((b) => ({
      ...b,
      paymentStatus: "paid" as const,
    }));
    expect(await refreshAndArchive(shown, deps)).toBe(2);
    const live = await db.select("SELECT id FROM bookings ORDER BY seat_number");
    expect(live.map((r) => r.id)).toEqual([paidRunning.id, unpaidEnded.id]);
    const history = await db.select(
      "SELECT booking_id, status FROM booking_history ORDER BY seat_number",
    );
    expect(history).toEqual([
      { booking_id: paidEnded.id, status: "completed" },
      { booking_id: notShown.id, status: "expired" },
    ]);
    expect(toasts).toEqual([
      { title: "List Refreshed", description: "2 booking(s) moved to history" },
    ]);
  });

  it("moves nothing when the ended bookings are unpaid", async () => {
    const unpaid = await booking({ ended: true, status: "expired" });
    expect(await refreshAndArchive([unpaid], deps)).toBe(0);
    expect(await db.select("SELECT id FROM bookings")).toHaveLength(1);
    expect(toasts[0]?.description).toBe("0 booking(s) moved to history");
  });
});
