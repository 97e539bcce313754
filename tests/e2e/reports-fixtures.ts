import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
import { cafeTime } from "./harness/clock";
import { signInAtCafeTime } from "./dashboard-clock";
import type { E2ESession } from "./harness/e2e-session";
import { executeSql, seedAdministrator, seedCategory } from "./harness/seed";

// One archived history for the reports, retention, history and analytics
// pages, written straight into booking_history as the archiving writes it.
// Times are café wall times; "today" is 2026-12-15.

export const TODAY = "2026-12-15";
export const NOW = `${TODAY}T18:00`;

export const FORMULA_NAME = `=HYPERLINK("x"),"Ravi"`;
export const MARKUP_NAME = "<img src=x onerror=alert(1)>";

export interface HistorySeed {
  bookingId?: string;
  groupId?: string | null;
  seat: number;
  customer: string;
  phone?: string | null;
  from: string;
  to: string;
  archivedAt: string;
  price: string;
  method: string;
  cash?: string | null;
  upi?: string | null;
  status?: string;
  foodOrders?: unknown[];
  discountApplied?: string | null;
  bonusHoursApplied?: string | null;
}

export async function seedHistory(session: E2ESession, h: HistorySeed): Promise<string> {
  const id = randomUUID();
  const bookingId = h.bookingId ?? randomUUID();
  await executeSql(
    session.driver,
    `INSERT INTO booking_history (id, booking_id, booking_code, group_id, group_code, category,
       seat_number, seat_name, customer_name, whatsapp_number, start_time, end_time, price, status,
       booking_type, person_count, payment_method, cash_amount, upi_amount, payment_status,
       last_payment_action, food_orders, discount_applied, bonus_hours_applied, created_at,
       archived_at)
     VALUES ($1, $2, $3, $4, $4, 'PC', $5, $6, $7, $8, $9, $10, $11, $12, '["walk-in"]', 1, $13,
       $14, $15, 'paid', 'null', $16, $17, $18, $9, $19)`,
    [
      id,
      bookingId,
      `BK-${bookingId.slice(0, 8).toUpperCase()}`,
      h.groupId ?? null,
      h.seat,
      `PC-${h.seat}`,
      h.customer,
      h.phone ?? null,
      cafeTime(h.from).toISOString(),
      cafeTime(h.to).toISOString(),
      h.price,
      h.status ?? "completed",
      h.method,
      h.cash ?? null,
      h.upi ?? null,
      JSON.stringify(h.foodOrders ?? []),
      h.discountApplied ?? null,
      h.bonusHoursApplied ?? null,
      cafeTime(h.archivedAt).toISOString(),
    ],
  );
  return bookingId;
}

const at = (hhmm: string) => `${TODAY}T${hhmm}`;

/**
 * Today: a three-seat group paid by one split (cash 300 and UPI 300 on each
 * booking, 200 each), a two-seat group paid seat by seat in cash and UPI, a
 * cash walk-in whose customer came yesterday too, a card booking archived
 * twice. Further back: placeholder-named bookings at the edges of February.
 */
export async function seedStoryHistory(session: E2ESession): Promise<Record<string, string>> {
  await seedCategory(session.driver, "PC", 8);
  const ids: Record<string, string> = {};
  const split = { groupId: "GRP-SPLIT", method: "split", cash: "300", upi: "300", price: "200" };
  const slot = { from: at("10:00"), to: at("11:00") };
  ids.split1 = await seedHistory(session, {
    ...split,
    ...slot,
    seat: 1,
    customer: "Asha",
    phone: "9876500001",
    archivedAt: at("11:05"),
  });
  ids.split2 = await seedHistory(session, {
    ...split,
    ...slot,
    seat: 2,
    customer: "Member 2",
    archivedAt: at("11:06"),
  });
  ids.split3 = await seedHistory(session, {
    ...split,
    ...slot,
    seat: 3,
    customer: "Member 3",
    archivedAt: at("11:07"),
  });
  const seatBySeat = { groupId: "GRP-SEAT", from: at("12:00"), to: at("13:00") };
  ids.kabir = await seedHistory(session, {
    ...seatBySeat,
    seat: 4,
    customer: "Kabir",
    price: "150",
    method: "cash",
    archivedAt: at("13:02"),
  });
  ids.kabir2 = await seedHistory(session, {
    ...seatBySeat,
    seat: 5,
    customer: "Member 2",
    price: "100",
    method: "upi_online",
    archivedAt: at("13:04"),
  });
  ids.walkIn = await seedHistory(session, {
    seat: 6,
    customer: FORMULA_NAME,
    from: at("14:10"),
    to: at("15:10"),
    price: "120",
    method: "cash",
    archivedAt: at("15:15"),
  });
  ids.walkInYesterday = await seedHistory(session, {
    seat: 6,
    customer: FORMULA_NAME,
    from: "2026-12-14T15:00",
    to: "2026-12-14T16:00",
    price: "80",
    method: "cash",
    archivedAt: "2026-12-14T16:05",
  });
  const card = {
    seat: 7,
    customer: MARKUP_NAME,
    from: at("14:50"),
    to: at("15:50"),
    price: "180",
    method: "card",
  };
  ids.card = await seedHistory(session, { ...card, archivedAt: at("15:55") });
  await seedHistory(session, { ...card, bookingId: ids.card, archivedAt: at("16:30") });

  // Placeholder names are no customers, so retention sees four.
  const edge = { seat: 8, method: "cash" };
  await seedHistory(session, {
    ...edge,
    customer: "Member 4",
    from: "2026-02-01T00:30",
    to: "2026-02-01T01:30",
    archivedAt: "2026-02-01T01:35",
    price: "90",
  });
  await seedHistory(session, {
    ...edge,
    customer: "Member 5",
    from: "2026-02-28T22:00",
    to: "2026-02-28T23:00",
    archivedAt: "2026-02-28T23:05",
    price: "60",
  });
  await seedHistory(session, {
    ...edge,
    customer: "Member 6",
    from: "2026-03-01T00:30",
    to: "2026-03-01T01:30",
    archivedAt: "2026-03-01T01:35",
    price: "70",
  });
  return ids;
}

/** Signs in as `username` (an administrator unless seeded otherwise) at the held café time. */
export async function openSignedIn(
  session: E2ESession,
  wallTime: string,
  credentials?: { username: string; password: string },
): Promise<Page> {
  const user = credentials ?? (await seedAdministrator(session.driver));
  return signInAtCafeTime(session, user, wallTime);
}

/** Opens a signed-in page through its sidebar link. */
export async function openPage(page: Page, path: string, testId: string): Promise<void> {
  await page.locator(`a[href="${path}"]`).first().click();
  await page.getByTestId(testId).waitFor();
}

/** The text of the first element with the test id, white space folded. */
export const shownText = (page: Page, testId: string) =>
  page
    .getByTestId(testId)
    .first()
    .textContent()
    .then((t) => (t ?? "").replace(/\s+/g, " ").trim());

/**
 * Each shown transaction row's cells, in table order; a cell is named as in
 * its test id ("customer" for "text-customer-<id>").
 */
export function transactionCells(page: Page, cells: readonly string[]): Promise<string[][]> {
  return page.locator("[data-testid^='row-transaction-']").evaluateAll(
    (rows, names) =>
      rows.map((row) => {
        const id = row.getAttribute("data-testid")!.slice("row-transaction-".length);
        return names.map((name) =>
          (row.querySelector(`[data-testid='text-${name}-${id}']`)?.textContent ?? "")
            .replace(/\s+/g, " ")
            .trim(),
        );
      }),
    cells,
  );
}
