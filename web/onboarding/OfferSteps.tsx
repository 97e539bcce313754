// What the café offers: its categories and its amenities.

import {
  Accessibility,
  Armchair,
  Camera,
  Car,
  Coffee,
  Cpu,
  Flag,
  Gamepad2,
  Globe,
  Headphones,
  Joystick,
  Keyboard,
  Lock,
  Mouse,
  ParkingSquare,
  Shield,
  Snowflake,
  Speaker,
  Trophy,
  UtensilsCrossed,
  Wifi,
  Zap,
  Check,
  Glasses,
  type LucideIcon,
} from "lucide-react";
import { mergeClassNames } from "@/ui/merge-class-names";
import {
  allCafeCategories,
  popularCategories,
  selectCategories,
  toggleCafeCategory,
} from "./categorySetupEdits";
import { amenityChoices, setupCafeCategories } from "./setupCatalog";
import { ChoiceTile } from "./wizardParts";
import type { WizardState } from "./wizardState";
import { wz } from "./wizardStyles";

export interface OfferStepProps {
  state: WizardState;
  onChange: (patch: Partial<WizardState>) => void;
}

const idOf = (text: string) => text.toLowerCase().replace(/[^a-z0-9]+/g, "-");

export function CategoriesStep({ state, onChange }: OfferStepProps) {
  return (
    <div className="space-y-4">
      <div className="flex flex-wrap gap-2">
        <button
          type="button"
          className={wz.secondary}
          onClick={() => onChange(selectCategories(state, popularCategories))}
        >
          Popular setup
        </button>
        <button
          type="button"
          className={wz.secondary}
          onClick={() => onChange(selectCategories(state, allCafeCategories))}
        >
          Select all
        </button>
        <button
          type="button"
          className={wz.secondary}
          onClick={() => onChange({ selectedCafeCategories: [] })}
        >
          Clear
        </button>
      </div>
      <div className="grid grid-cols-2 gap-2 sm:grid-cols-3">
        {setupCafeCategories.map((category) => {
          const pressed = state.selectedCafeCategories.includes(category);
          return (
            <ChoiceTile
              key={category}
              testId={`tile-category-${idOf(category)}`}
              pressed={pressed}
              onPress={() => onChange(toggleCafeCategory(state, category))}
              className="justify-start py-3"
            >
              <span
                aria-hidden
                className={mergeClassNames(
                  "inline-flex size-4 items-center justify-center rounded border",
                  pressed ? "border-[#A78BFA] bg-[#A78BFA] text-[#0A0A0F]" : "border-[#EDEAF5]/30",
                )}
              >
                {pressed ? <Check className="size-3" /> : null}
              </span>
              {category}
            </ChoiceTile>
          );
        })}
      </div>
      <p className={wz.hint}>
        Optional - choose standard categories now. You can add custom categories later from
        Settings.
      </p>
    </div>
  );
}

const amenityIcons: Record<string, LucideIcon> = {
  wifi: Wifi,
  "gaming-pc": Cpu,
  gamepad: Gamepad2,
  coffee: Coffee,
  console: Joystick,
  vr: Glasses,
  headsets: Headphones,
  keyboard: Keyboard,
  mouse: Mouse,
  tournament: Trophy,
  racing: Flag,
  ac: Snowflake,
  sofa: Armchair,
  food: UtensilsCrossed,
  cafe: Coffee,
  "private-room": Lock,
  security: Shield,
  power: Zap,
  parking: ParkingSquare,
  camera: Camera,
  sound: Speaker,
  accessible: Accessibility,
  globe: Globe,
};

export function AmenitiesStep({ state, onChange }: OfferStepProps) {
  return (
    <div className="space-y-4">
      <div className="grid grid-cols-2 gap-2 sm:grid-cols-3">
        {amenityChoices.map((choice) => {
          const Icon = amenityIcons[choice.value] ?? Car;
          const pressed = state.selectedAmenities.includes(choice.value);
          return (
            <ChoiceTile
              key={choice.value}
              testId={`tile-amenity-${choice.value}`}
              pressed={pressed}
              onPress={() =>
                onChange({
                  selectedAmenities: pressed
                    ? state.selectedAmenities.filter((value) => value !== choice.value)
                    : [...state.selectedAmenities, choice.value],
                })
              }
              className="justify-between py-3"
            >
              <span className="flex items-center gap-2">
                <Icon className="size-4" aria-hidden />
                {choice.label}
              </span>
              {/* Room for the longer word either way: a tile keeps its
                  size (and its label its lines) when it is selected. */}
              <span className="grid shrink-0 justify-items-end text-xs">
                <span aria-hidden className="invisible col-start-1 row-start-1">
                  Selected
                </span>
                <span
                  className={mergeClassNames(
                    "col-start-1 row-start-1",
                    pressed ? wz.accentText : wz.faint,
                  )}
                >
                  {pressed ? "Selected" : "Add"}
                </span>
              </span>
            </ChoiceTile>
          );
        })}
      </div>
      <p className={wz.hint}>
        Optional - leave everything unselected if you want to configure amenities later.
      </p>
    </div>
  );
}
