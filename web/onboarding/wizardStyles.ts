// The wizard's own dark look, whatever the interface theme. The web view
// draws its own controls (selects, number steppers, time fields) in the
// dark colour scheme inside it too.

export const wizardColors = {
  page: "#0A0A0F",
  panel: "#131120",
  text: "#EDEAF5",
  accent: "#A78BFA",
} as const;

export const wz = {
  page: "h-screen overflow-y-auto bg-[#0A0A0F] text-[#EDEAF5] [color-scheme:dark]",
  panel: "rounded-xl border border-[#EDEAF5]/[0.09] bg-[#131120]",
  muted: "text-[#EDEAF5]/[0.54]",
  faint: "text-[#EDEAF5]/[0.32]",
  hairline: "border-[#EDEAF5]/[0.09]",
  accentText: "text-[#A78BFA]",
  eyebrow: "font-mono text-[11px] uppercase tracking-[0.22em] text-[#EDEAF5]/[0.54]",
  title:
    "font-[Bahnschrift,'Arial_Narrow',sans-serif] text-2xl font-semibold tracking-tight [font-stretch:condensed] sm:text-3xl",
  field:
    "block h-11 w-full rounded-md border border-[#EDEAF5]/[0.09] bg-[#0A0A0F] px-3 text-sm text-[#EDEAF5] placeholder:text-[#EDEAF5]/[0.32] outline-none focus-visible:ring-2 focus-visible:ring-[#A78BFA] disabled:opacity-60",
  textarea:
    "block w-full rounded-md border border-[#EDEAF5]/[0.09] bg-[#0A0A0F] px-3 py-2 text-sm text-[#EDEAF5] placeholder:text-[#EDEAF5]/[0.32] outline-none focus-visible:ring-2 focus-visible:ring-[#A78BFA]",
  label: "text-sm font-medium text-[#EDEAF5]",
  hint: "text-xs text-[#EDEAF5]/[0.54]",
  primary:
    "inline-flex h-11 items-center justify-center gap-2 rounded-md bg-[#A78BFA] px-6 text-sm font-semibold uppercase tracking-wider text-[#0A0A0F] hover:bg-[#A78BFA]/90 disabled:cursor-not-allowed disabled:opacity-50 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-[#EDEAF5]",
  secondary:
    "inline-flex h-11 items-center justify-center gap-2 rounded-md border border-[#EDEAF5]/[0.09] px-5 text-sm text-[#EDEAF5] hover:bg-[#EDEAF5]/[0.06] disabled:cursor-not-allowed disabled:opacity-50 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-[#A78BFA]",
  chip: "inline-flex items-center gap-2 rounded-md border px-3 py-2 text-sm transition-colors focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-[#A78BFA]",
  chipOn: "border-[#A78BFA] bg-[#A78BFA]/15 text-[#EDEAF5]",
  chipOff: "border-[#EDEAF5]/[0.09] text-[#EDEAF5]/[0.7] hover:bg-[#EDEAF5]/[0.05]",
} as const;
