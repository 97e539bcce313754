// The answers the public pages draw, read defensively: a missing or
// malformed answer is an empty list or an absent record.

import { useQuery } from "@tanstack/react-query";
import type { QueryKey } from "@/data/queryKeys";
import {
  formatScheduleSummary,
  openingHoursPrefix,
  parseOpeningHours,
} from "@/pages/settings/openingHours";

/** The three live readers poll at this period; the rest read once and on focus. */
export const PUBLIC_POLL_MS = 5000;

export function usePublicList<T>(key: QueryKey, poll = false) {
  const query = useQuery<unknown>({
    queryKey: key,
    refetchInterval: poll ? PUBLIC_POLL_MS : false,
  });
  const list = Array.isArray(query.data) ? (query.data as T[]) : [];
  return { list, isLoading: query.isLoading, query };
}

export function usePublicRecord<T extends object>(key: QueryKey, poll = false) {
  const query = useQuery<unknown>({
    queryKey: key,
    refetchInterval: poll ? PUBLIC_POLL_MS : false,
  });
  const record =
    query.data && typeof query.data === "object" && !Array.isArray(query.data)
      ? (query.data as Partial<T>)
      : null;
  return { record, isLoading: query.isLoading, query };
}

export interface AvailabilityRow {
  category: string;
  total: number;
  available: number;
  percentage: number;
}

export interface PriceRow {
  id: string;
  category: string;
  duration: string;
  price: string;
}

export interface PublicFacility {
  id: string;
  name: string;
  description: string;
  icon: string;
}

export interface PublicCenterInfo {
  name: string;
  description: string;
  address: string;
  phone: string;
  email: string;
  hours: string;
  monThuHours: string;
  friSunHours: string;
}

/** Live board colour: ≥ 60 green, 40 to below 60 yellow, below 40 red. */
export function liveBoardColour(percentage: number): string {
  if (percentage >= 60) return "#22c55e";
  if (percentage >= 40) return "#eab308";
  return "#ef4444";
}

export type BarTone = "green" | "yellow" | "red";

/** Home and games pages: above 50 green, above 20 yellow, else red. */
export function availabilityTone(percentage: number): BarTone {
  if (percentage > 50) return "green";
  if (percentage > 20) return "yellow";
  return "red";
}

export const TONE_CLASSES: Record<BarTone, string> = {
  green: "bg-green-500",
  yellow: "bg-yellow-500",
  red: "bg-red-500",
};

/** A "tel:" link for a phone number, its text URL-encoded. */
export const telLink = (phone: string) => `tel:${encodeURIComponent(phone.trim())}`;
export const mailtoLink = (email: string) => `mailto:${encodeURIComponent(email.trim())}`;
export const mapsSearchLink = (address: string) =>
  `https://www.google.com/maps/search/?api=1&query=${encodeURIComponent(address.trim())}`;

export interface SeatCheck {
  requested: string;
  available: boolean;
  alternatives: string[];
}

export interface SeatAvailabilityEntry {
  category: string;
  availableSeats: string[];
}

/** The seat asked for, whether it is free, and the other free seats; null without an entry. */
export function checkSeat(
  entries: readonly SeatAvailabilityEntry[],
  type: string,
  text: string,
): SeatCheck | null {
  const entry = entries.find((e) => String(e.category).toLowerCase() === type.toLowerCase());
  if (!entry) return null;
  const digits = text.trim().replace(/[^0-9]/g, "");
  const requested = digits ? `${entry.category}-${Number(digits)}` : `${entry.category} seat`;
  const seats = Array.isArray(entry.availableSeats) ? entry.availableSeats.map(String) : [];
  return {
    requested,
    available: seats.includes(requested),
    alternatives: seats.filter((s) => s !== requested),
  };
}

/** Opening hours as lines: the stored schedule summarised, free text unchanged. */
export function hoursText(info: Partial<PublicCenterInfo>): string {
  const hours = String(info.hours ?? "");
  if (!hours.startsWith(openingHoursPrefix)) return hours;
  return formatScheduleSummary(
    parseOpeningHours(hours, info.monThuHours ?? null, info.friSunHours ?? null),
  );
}
