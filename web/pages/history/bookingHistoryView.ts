// The booking history page's model: one entry per booking, the search and
// day filter, customer groups with day sections, totals, payment parts and
// the names shown for the seats of a group.

import { format } from "date-fns";
import type { BookingHistoryEntry } from "@/data/records";
import { foodLinesAmount, parseAmount, readFoodLines } from "@/data/storage/foodLines";
import { keepOnePerBooking } from "@/data/storage/historyDedup";
import { paymentShares, type PaymentParts, type ShareRow } from "@/shared/paymentShares";

export interface HistorySection {
  /** YYYY-MM-DD of the start in local time; "" when the start is unreadable. */
  day: string;
  key: string;
  entries: BookingHistoryEntry[];
}

export interface CustomerGroup {
  key: string;
  sections: HistorySection[];
}

const readable = (moment: Date | null | undefined): moment is Date =>
  moment instanceof Date && !Number.isNaN(moment.getTime());

const two = (n: number) => String(n).padStart(2, "0");

export function localDayOf(moment: Date | null | undefined): string {
  if (!readable(moment)) return "";
  return `${moment.getFullYear()}-${two(moment.getMonth() + 1)}-${two(moment.getDate())}`;
}

/** Kept entries that match the search (lower-cased, not trimmed) and the chosen day. */
export function filterHistory(
  entries: readonly BookingHistoryEntry[],
  search: string,
  day: string,
): BookingHistoryEntry[] {
  const needle = search.toLowerCase();
  return keepOnePerBooking(entries).filter((entry) => {
    if (needle !== "") {
      const fields = [
        entry.customerName,
        entry.seatName,
        entry.whatsappNumber ?? "",
        entry.category,
      ];
      if (!fields.some((field) => (field ?? "").toLowerCase().includes(needle))) return false;
    }
    return day === "" || localDayOf(entry.startTime) === day;
  });
}

const newestDayFirst = (a: HistorySection, b: HistorySection) =>
  a.day < b.day ? 1 : a.day > b.day ? -1 : 0;

function sortedByDay(sections: HistorySection[]): boolean {
  for (let i = 1; i < sections.length; i += 1) {
    if (newestDayFirst(sections[i - 1]!, sections[i]!) > 0) return false;
  }
  return true;
}

/** Groups by customer (group id, else group code, else name), then by day and booking. */
export function groupHistory(entries: readonly BookingHistoryEntry[]): CustomerGroup[] {
  const groups = new Map<string, { group: CustomerGroup; sections: Map<string, HistorySection> }>();
  for (const entry of entries) {
    const groupKey = entry.groupId || entry.groupCode || entry.customerName;
    let found = groups.get(groupKey);
    if (!found) {
      found = { group: { key: groupKey, sections: [] }, sections: new Map() };
      groups.set(groupKey, found);
    }
    const day = localDayOf(entry.startTime);
    const sectionKey = entry.groupId || entry.groupCode || entry.bookingId || entry.id;
    const at = `${day}\u0000${sectionKey}`;
    let section = found.sections.get(at);
    if (!section) {
      section = { day, key: sectionKey, entries: [] };
      found.sections.set(at, section);
      found.group.sections.push(section);
    }
    section.entries.push(entry);
  }
  const result: CustomerGroup[] = [];
  for (const { group } of groups.values()) {
    // Day texts sort as dates; a stable sort keeps sections of one day in order.
    // Newest archived first mostly means newest day first already.
    if (!sortedByDay(group.sections)) group.sections.sort(newestDayFirst);
    result.push(group);
  }
  return result;
}

/** Price plus food lines; an unreadable price is 0 and a missing quantity 1. */
export function entryTotal(entry: BookingHistoryEntry): number {
  return parseAmount(entry.price) + foodLinesAmount(readFoodLines(entry.foodOrders));
}

export interface EntryParts {
  cash: number;
  upi: number;
  card: number;
}

function storedPart(value: string | null, matches: boolean, total: number): number {
  const text = value === null ? "" : value.trim();
  const parsed = text === "" ? Number.NaN : Number(text);
  if (Number.isFinite(parsed) && parsed >= 0) return parsed;
  return matches ? total : 0;
}

/**
 * The cash, UPI and card parts the cards of these entries show, in order.
 * A missing part is the whole total for the entry's own method. One
 * payment's parts are stored on every booking it covered, so parts above an
 * entry's total are its payment's: each of its entries shows its share of
 * them, in paise, and the shares of one payment add up to its parts (split
 * payments included). Give the entries of one customer group, as drawn.
 */
export function entriesParts(entries: readonly BookingHistoryEntry[]): EntryParts[] {
  const stored = entries.map((entry) => {
    const total = entryTotal(entry);
    const method = entry.paymentMethod ?? "";
    const parts: PaymentParts = {
      cashAmount: storedPart(entry.cashAmount, method === "cash", total),
      upiAmount: storedPart(entry.upiAmount, method === "upi_online", total),
      cardAmount: storedPart(entry.cardAmount, method === "card", total),
    };
    const sum = parts.cashAmount + parts.upiAmount + parts.cardAmount;
    const shared = sum > total && sum > 0;
    const row: ShareRow = {
      paymentKey: shared
        ? [method, entry.groupId ?? "", parts.cashAmount, parts.upiAmount, parts.cardAmount].join(
            "|",
          )
        : null,
      total: Math.max(0, total),
      parts,
    };
    return row;
  });
  const shares = paymentShares(stored);
  return stored.map((row, i) => {
    const parts = row.paymentKey === null ? row.parts : shares[i]!;
    return { cash: parts.cashAmount, upi: parts.upiAmount, card: parts.cardAmount };
  });
}

/** The parts of one entry paid on its own. */
export const entryParts = (entry: BookingHistoryEntry): EntryParts => entriesParts([entry])[0]!;

const PLACEHOLDER_NAME = /^member\s+\d+$/i;

export function isPlaceholderName(name: string | null | undefined): boolean {
  return PLACEHOLDER_NAME.test((name ?? "").trim());
}

/** The first entry with a WhatsApp number or a real name, else the first. */
export function leadEntry(section: HistorySection): BookingHistoryEntry | undefined {
  return (
    section.entries.find((e) => Boolean(e.whatsappNumber) || !isPlaceholderName(e.customerName)) ??
    section.entries[0]
  );
}

/** The names the cards of a section show, in entry order. */
export function shownNames(section: HistorySection): string[] {
  const lead = leadEntry(section);
  if (section.entries.length <= 1) return section.entries.map(() => lead?.customerName ?? "");
  return section.entries.map((entry, index) => {
    if (entry === lead) return entry.customerName;
    return isPlaceholderName(entry.customerName) ? entry.customerName : `Member ${index + 1}`;
  });
}

export function groupHeaderName(group: CustomerGroup): string {
  const first = group.sections[0];
  return (first && leadEntry(first)?.customerName) || group.key;
}

export function groupTotal(group: CustomerGroup): number {
  let total = 0;
  for (const section of group.sections) {
    for (const entry of section.entries) total += entryTotal(entry);
  }
  return total;
}

export function groupEntryCount(group: CustomerGroup): number {
  return group.sections.reduce((n, s) => n + s.entries.length, 0);
}

/** "45m", "2h", "1h 45m"; "N/A" when a time is unreadable. */
export function historyDuration(start: Date, end: Date): string {
  if (!readable(start) || !readable(end)) return "N/A";
  const minutes = Math.round((end.getTime() - start.getTime()) / 60000);
  const hours = Math.floor(minutes / 60);
  const rest = minutes - hours * 60;
  if (hours === 0) return `${minutes}m`;
  return rest === 0 ? `${hours}h` : `${hours}h ${rest}m`;
}

const formatOr = (moment: Date | null | undefined, pattern: string) =>
  readable(moment) ? format(moment, pattern) : "N/A";

/** "Mar 05, 2025 02:30 PM". */
export const longTime = (moment: Date | null | undefined) =>
  formatOr(moment, "MMM dd, yyyy hh:mm a");
/** "05 Mar 2025". */
export const dayText = (moment: Date | null | undefined) => formatOr(moment, "dd MMM yyyy");
/** "02:30 PM". */
export const clockText = (moment: Date | null | undefined) => formatOr(moment, "hh:mm a");

/** A YYYY-MM-DD section day as "05 Mar 2025"; "N/A" for an unreadable start. */
export function sectionDayText(day: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(day);
  if (!match) return "N/A";
  return dayText(new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3])));
}

export const plural = (n: number, word: string) => `${n} ${word}${n === 1 ? "" : "s"}`;

/** A money amount without fixed decimals, as the cards show totals. */
export const rupees = (amount: number) => `₹${Math.round(amount * 100) / 100}`;
