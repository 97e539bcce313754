// The icon and colour of a category card.

import {
  Box,
  Car,
  Cpu,
  Gamepad2,
  Glasses,
  Monitor,
  Radio,
  Tv,
  type LucideIcon,
} from "lucide-react";

const BY_NAME: Record<string, LucideIcon> = {
  PC: Monitor,
  PS5: Gamepad2,
  Xbox: Gamepad2,
  Nintendo: Gamepad2,
  Switch: Gamepad2,
  VR: Glasses,
  Car: Car,
};

const ROTATION: readonly LucideIcon[] = [Monitor, Gamepad2, Glasses, Car, Cpu, Tv, Radio, Box];

export function categoryIcon(name: string, index: number): LucideIcon {
  return BY_NAME[name] ?? ROTATION[index % ROTATION.length] ?? Monitor;
}

export function categoryColorClass(index: number): string {
  return `text-chart-${(index % 5) + 1}`;
}
