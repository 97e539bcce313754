// The ten steps of the wizard, in order: label, icon, small heading, title
// and introduction.

import {
  CalendarDays,
  Gamepad2,
  ImagePlus,
  LockKeyhole,
  Mail,
  Monitor,
  Sofa,
  Sparkles,
  Store,
  User,
  type LucideIcon,
} from "lucide-react";

export interface SetupStepInfo {
  label: string;
  icon: LucideIcon;
  eyebrow: string;
  title: string;
  /** The introduction; the password step's names the sign-in name. */
  intro: (signInName: string) => string;
}

const fixed = (text: string) => () => text;

export const setupSteps: readonly SetupStepInfo[] = [
  {
    label: "Name",
    icon: User,
    eyebrow: "Your details",
    title: "What should we call you?",
    intro: fixed("Your first name becomes the admin login for this POS."),
  },
  {
    label: "Email",
    icon: Mail,
    eyebrow: "Contact",
    title: "Add your email",
    intro: fixed("It goes on your café profile and on printed bills."),
  },
  {
    label: "Cafe",
    icon: Store,
    eyebrow: "The café",
    title: "Tell us about your café",
    intro: fixed(
      "Paste one Google Maps link and the address, city, state, and PIN fill themselves in.",
    ),
  },
  {
    label: "Schedule",
    icon: CalendarDays,
    eyebrow: "Opening hours",
    title: "Set your café schedule",
    intro: fixed(
      "Make as many groups as you need. For example, use one card for Mon-Thu and another for Fri-Sun, or split Mon-Fri and Sat-Sun.",
    ),
  },
  {
    label: "Categories",
    icon: Sofa,
    eyebrow: "Website profile",
    title: "What type of gaming café are you?",
    intro: fixed("Choose the same café categories used by your public website profile."),
  },
  {
    label: "Hardware & pricing",
    icon: Monitor,
    eyebrow: "Hardware & pricing",
    title: "Configure devices and prices",
    intro: fixed(
      "Set each category's quantity, time slots, person option, and happy-hour pricing, just like Settings.",
    ),
  },
  {
    label: "Games",
    icon: Gamepad2,
    eyebrow: "Games",
    title: "Add your games (optional)",
    intro: fixed(
      "Choose the game categories you offer, or add one of your own. You can skip this step and configure games later from the café profile.",
    ),
  },
  {
    label: "Amenities",
    icon: Sparkles,
    eyebrow: "Guest experience",
    title: "What amenities do you offer?",
    intro: fixed(
      "Select the facilities customers can expect at your café. This will also power your public café page.",
    ),
  },
  {
    label: "Photo",
    icon: ImagePlus,
    eyebrow: "Gallery",
    title: "Add a photo of the floor",
    intro: fixed("Optional. You can add more later from the café profile."),
  },
  {
    label: "Password",
    icon: LockKeyhole,
    eyebrow: "Admin access",
    title: "Set your admin password",
    intro: (name) =>
      `You will sign in as "${name}". This account can change prices, refund bills, and see takings.`,
  },
];

export const CAFE_STEP = 2;
export const LAST_STEP = setupSteps.length - 1;
