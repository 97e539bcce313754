// What the add-booking dialog asks beyond the cached lists: whether happy
// hours are on now or at a slot, the promotions on offer, and the group
// record made for a group booking outside the desktop host.

import { getTime } from "@/app/clock/serverClock";
import { apiRequest } from "@/data/apiRequest";
import { isDesktopShell } from "@/data/desktopShell";
import type { BookingTypeTag } from "@/data/records";
import { storage } from "@/data/storage";

export interface PromotionOffer {
  description?: string;
}

export interface PromotionAnswer {
  discount?: PromotionOffer | null;
  bonus?: PromotionOffer | null;
}

export async function happyHoursActiveNow(category: string): Promise<boolean> {
  if (isDesktopShell()) return storage.isHappyHoursActive(category);
  const answer = (await apiRequest(
    "GET",
    `/api/happy-hours-active/${encodeURIComponent(category)}`,
  )) as { active?: boolean } | null;
  if (!answer) throw new Error("Failed to check happy hours status");
  return answer.active === true;
}

export async function happyHoursActiveAt(category: string, start: string): Promise<boolean> {
  if (isDesktopShell()) {
    const [hours = "0", minutes = "0"] = start.split(":");
    const at = getTime();
    at.setHours(Number(hours), Number(minutes), 0, 0);
    return storage.isHappyHoursActiveForTime(at, category);
  }
  const answer = (await apiRequest(
    "GET",
    `/api/happy-hours-active-for-time/${encodeURIComponent(category)}?timeSlot=${encodeURIComponent(start)}`,
  )) as { active?: boolean } | null;
  if (!answer) throw new Error("Failed to check happy hours status for time slot");
  return answer.active === true;
}

export async function checkPromotions(
  category: string,
  label: string,
  personCount: number,
): Promise<PromotionAnswer> {
  const query = new URLSearchParams({
    category,
    duration: label,
    personCount: String(personCount),
  });
  const answer = await apiRequest("GET", `/api/bookings/check-promotions?${query.toString()}`);
  if (!answer) throw new Error("Failed to check promotions");
  return answer as PromotionAnswer;
}

/** Group id and code; outside the desktop host the group is also recorded. */
export async function groupIdentity(
  code: string,
  category: string,
  bookingType: BookingTypeTag[],
): Promise<{ groupId: string; groupCode: string }> {
  if (isDesktopShell()) return { groupId: code, groupCode: code };
  try {
    const group = (await apiRequest("POST", "/api/session-groups", {
      groupName: code,
      category,
      bookingType,
    })) as { id?: string; groupCode?: string } | null;
    if (group?.id && group.groupCode) return { groupId: group.id, groupCode: group.groupCode };
    throw new Error("no group record");
  } catch (error) {
    console.error("Failed to create session group:", error);
    return { groupId: code, groupCode: code };
  }
}
