// Icons of the public pages, by category or facility key.

import type { LucideIcon } from "lucide-react";
import {
  Armchair,
  Car,
  Coffee,
  Cpu,
  Gamepad2,
  Glasses,
  Headphones,
  Monitor,
  Pizza,
  Snowflake,
  Sparkles,
  Users,
  Wifi,
  Wind,
  Zap,
} from "lucide-react";

const LIVE_CATEGORY: Record<string, LucideIcon> = {
  PC: Monitor,
  PS5: Gamepad2,
  Xbox: Gamepad2,
  Nintendo: Gamepad2,
  VR: Glasses,
  Car: Car,
};

const LIVE_FACILITY: Record<string, LucideIcon> = {
  wifi: Wifi,
  "air-conditioning": Wind,
  "gaming-chair": Armchair,
  refreshments: Pizza,
  monitor: Monitor,
  gamepad: Gamepad2,
};

const FACILITIES_PAGE: Record<string, LucideIcon> = {
  wifi: Wifi,
  coffee: Coffee,
  power: Zap,
  ac: Snowflake,
  comfort: Armchair,
  gaming: Gamepad2,
  monitor: Monitor,
  headphones: Headphones,
  community: Users,
  premium: Sparkles,
};

export const liveCategoryIcon = (category: string): LucideIcon => LIVE_CATEGORY[category] ?? Cpu;
export const liveFacilityIcon = (icon: string): LucideIcon => LIVE_FACILITY[icon] ?? Cpu;
export const facilitiesPageIcon = (icon: string): LucideIcon => FACILITIES_PAGE[icon] ?? Sparkles;
