import { useMemo, useRef } from "react";
import { useQuery } from "@tanstack/react-query";
import { queryKeys } from "@/data/queryKeys";
import type {
  DeviceConfig,
  HappyHoursConfig,
  HappyHoursPricing,
  PricingConfig,
} from "@/data/records";
import type { StoredLists } from "./settingsModel";

/**
 * The four configuration lists, once all have arrived. A new value comes
 * only when none of them is being fetched, so a reload never mixes a fresh
 * list with one that was read before the last write.
 */
export function useStoredLists(): StoredLists | null {
  const devices = useQuery<DeviceConfig[]>({ queryKey: queryKeys.deviceConfig });
  const pricing = useQuery<PricingConfig[]>({ queryKey: queryKeys.pricingConfig });
  const happyHours = useQuery<HappyHoursConfig[]>({ queryKey: queryKeys.happyHoursConfig });
  const happyHoursPricing = useQuery<HappyHoursPricing[]>({
    queryKey: queryKeys.happyHoursPricing,
  });
  const settled = ![devices, pricing, happyHours, happyHoursPricing].some((q) => q.isFetching);
  const last = useRef<StoredLists | null>(null);
  return useMemo(() => {
    if (!settled) return last.current;
    if (!devices.data || !pricing.data || !happyHours.data || !happyHoursPricing.data) {
      return last.current;
    }
    last.current = {
      devices: devices.data,
      pricing: pricing.data,
      happyHours: happyHours.data,
      happyHoursPricing: happyHoursPricing.data,
    };
    return last.current;
  }, [settled, devices.data, pricing.data, happyHours.data, happyHoursPricing.data]);
}
