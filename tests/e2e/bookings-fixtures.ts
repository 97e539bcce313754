import { randomUUID } from "node:crypto";
import type { Page } from "playwright-core";
import { cafeTime } from "./harness/clock";
import { signInAtCafeTime } from "./dashboard-clock";
import type { E2ESession } from "./harness/e2e-session";
import { executeSql, seedAdministrator, selectRows } from "./harness/seed";

// Live bookings written straight into the database, as the storage writes
// them, and the signed-in dashboard at a held café time.

export interface SeedBooking {
  seat: number;
  customer?: string;
  phone?: string | null;
  from: string;
  to: string;
  status?: string;
  price?: string;
  groupId?: string | null;
  groupCode?: string | null;
  category?: string;
  tags?: string[];
  paymentStatus?: string;
  paymentMethod?: string | null;
  foodOrders?: unknown[];
}

/** Writes one booking; `from` and `to` are café wall times ("2026-12-15T10:00"). */
export async function seedBooking(session: E2ESession, b: SeedBooking): Promise<string> {
  const id = randomUUID();
  const category = b.category ?? "PC";
  await executeSql(
    session.driver,
    `INSERT INTO bookings (id, booking_code, group_id, group_code, category, seat_number, seat_name,
       customer_name, whatsapp_number, start_time, end_time, price, status, booking_type,
       person_count, payment_status, payment_method, food_orders)
     VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, 1, $15, $16, $17)`,
    [
      id,
      `BK-${id.slice(0, 8).toUpperCase()}`,
      b.groupId ?? null,
      b.groupCode ?? null,
      category,
      b.seat,
      `${category}-${b.seat}`,
      b.customer ?? "Asha",
      b.phone ?? null,
      cafeTime(b.from).toISOString(),
      cafeTime(b.to).toISOString(),
      b.price ?? "100",
      b.status ?? "running",
      JSON.stringify(b.tags ?? ["walk-in"]),
      b.paymentStatus ?? "unpaid",
      b.paymentMethod ?? null,
      JSON.stringify(b.foodOrders ?? []),
    ],
  );
  return id;
}

export function bookingRow<Row = Record<string, unknown>>(session: E2ESession, id: string) {
  return selectRows<Row>(session.driver, "SELECT * FROM bookings WHERE id = $1", [id]).then(
    (rows) => rows[0],
  );
}

/** Signs in and shows the dashboard with the page's clock held at `wallTime`. */
export async function openDashboard(session: E2ESession, wallTime: string): Promise<Page> {
  return signInAtCafeTime(session, await seedAdministrator(session.driver), wallTime);
}

/** Opens a booking's row menu in the table layout and picks an entry. */
export async function rowAction(page: Page, bookingId: string, entry: string): Promise<void> {
  await page.getByTestId(`button-actions-booking-${bookingId}`).first().click();
  await page.getByRole("menuitem", { name: entry, exact: true }).click();
}

/** The main ("All in One") tab's list. */
export function mainList(page: Page) {
  return page.locator("[data-tour='booking-table']");
}
