// Whether happy hours hold for the booking the add-booking form describes:
// the storage asked for now (a walk-in, again each minute while the form is
// open) or for the upcoming slot, beside the category's windows.

import { useQuery, useQueryClient } from "@tanstack/react-query";
import { useEffect } from "react";
import { queryKeys } from "@/data/queryKeys";
import { happyHoursActiveAt, happyHoursActiveNow } from "./addBookingQueries";
import { happyHoursForForm, type HappyHoursQuestion } from "./addBookingPricing";

export function useFormHappyHours(
  open: boolean,
  question: HappyHoursQuestion,
  /** The upcoming slot, "HH:MM-HH:MM", which keys the storage's answer for it. */
  slot: string,
  /** The form's minute clock. */
  now: Date,
) {
  const { category, kind } = question;
  const queryClient = useQueryClient();
  const activeNow = useQuery({
    queryKey: queryKeys.happyHoursActive(category),
    queryFn: () => happyHoursActiveNow(category),
    enabled: category !== "" && kind === "walk-in",
  });
  const activeAtSlot = useQuery({
    queryKey: queryKeys.happyHoursActiveForTime(category, slot),
    queryFn: () => happyHoursActiveAt(category, question.slotStart),
    enabled: category !== "" && slot !== "" && kind === "upcoming",
  });
  const active = happyHoursForForm(
    question,
    now,
    (kind === "walk-in" ? activeNow.data : activeAtSlot.data) === true,
  );

  // A window can also close while the form is open: ask the storage again each minute.
  const refetchActiveNow = activeNow.refetch;
  const askEachMinute = open && category !== "" && kind === "walk-in";
  const nowMinute = now.getTime();
  useEffect(() => {
    if (askEachMinute) void refetchActiveNow();
  }, [askEachMinute, refetchActiveNow, nowMinute]);

  /** Whether happy hours hold at this moment, asking the storage afresh for a walk-in. */
  const holdsAt = async (at: Date): Promise<boolean> => {
    if (category === "" || kind !== "walk-in") return active;
    let answer = false;
    try {
      answer = await queryClient.fetchQuery({
        queryKey: queryKeys.happyHoursActive(category),
        queryFn: () => happyHoursActiveNow(category),
        staleTime: 0,
      });
    } catch {
      // A failed check counts as not active; the windows decide.
    }
    return happyHoursForForm(question, at, answer);
  };

  return {
    /** Happy hours hold now (walk-in) or at the slot's start (upcoming). */
    active,
    /** The storage says happy hours hold at the upcoming slot. */
    atSlot: activeAtSlot.data === true,
    holdsAt,
  };
}
