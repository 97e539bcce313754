// The icon drawn for each amenity key of the editor; unknown keys get the sofa.

import type { LucideIcon } from "lucide-react";
import {
  Accessibility,
  BatteryCharging,
  Camera,
  Car,
  Coffee,
  DoorOpen,
  Dices,
  Gamepad2,
  Globe,
  Headphones,
  Keyboard,
  Monitor,
  Mouse,
  ShieldCheck,
  Sofa,
  Trophy,
  UtensilsCrossed,
  Volume2,
  Wifi,
  Zap,
} from "lucide-react";

const ICONS: Record<string, LucideIcon> = {
  wifi: Wifi,
  "gaming-pc": Monitor,
  gamepad: Gamepad2,
  coffee: Coffee,
  console: Gamepad2,
  vr: Dices,
  headsets: Headphones,
  keyboard: Keyboard,
  mouse: Mouse,
  tournament: Trophy,
  racing: Zap,
  ac: Zap,
  sofa: Sofa,
  food: UtensilsCrossed,
  cafe: Coffee,
  "private-room": DoorOpen,
  security: ShieldCheck,
  power: BatteryCharging,
  parking: Car,
  camera: Camera,
  sound: Volume2,
  accessible: Accessibility,
  globe: Globe,
};

export function AmenityIcon({ icon, className }: { icon: string; className?: string }) {
  const Icon = ICONS[icon] ?? Sofa;
  return <Icon className={className} aria-hidden="true" />;
}
