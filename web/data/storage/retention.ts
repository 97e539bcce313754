// Customer retention read from the booking history.

import { selectHistoryRows } from "./historyRows";
import { computeRetentionMetrics, type RetentionMetrics } from "./retentionMetrics";

const textOrNull = (value: unknown): string | null =>
  value === null || value === undefined ? null : String(value);

export async function getRetentionMetrics(): Promise<RetentionMetrics> {
  const rows = await selectHistoryRows({
    columns: [
      "id",
      "booking_id",
      "customer_name",
      "whatsapp_number",
      "group_id",
      "start_time",
      "price",
      "food_orders",
      "seat_name",
      "payment_method",
      "status",
    ],
    orderBy: "start_time DESC",
  });
  return computeRetentionMetrics(
    rows.map((row) => ({
      id: String(row.id),
      bookingId: textOrNull(row.booking_id),
      customerName: textOrNull(row.customer_name),
      whatsappNumber: textOrNull(row.whatsapp_number),
      groupId: textOrNull(row.group_id),
      startTime: textOrNull(row.start_time),
      price: row.price,
      foodOrders: row.food_orders,
      seatName: textOrNull(row.seat_name),
      paymentMethod: textOrNull(row.payment_method),
      status: textOrNull(row.status),
    })),
  );
}

export const retentionStorage = { getRetentionMetrics };
