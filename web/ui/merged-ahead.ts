// The class merges the sign-in page needs before tailwind-merge has loaded
// (merge-class-names.ts): each of its kit pieces' joined classes beside what
// tailwind-merge makes of them. The sign-in page's test walks every state the
// page can be drawn in, checks it draws the same classes with and without
// tailwind-merge, and prints the entries to put here when it does not.
export const mergedAhead: Readonly<Record<string, string>> = {
  // The user name field.
  "glass flex h-10 w-full rounded-lg px-4 py-2 text-base md:text-sm placeholder:text-muted-foreground/70 transition-all duration-300 focus-visible:outline-none focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary/50 disabled:cursor-not-allowed disabled:opacity-50 file:border-0 file:bg-transparent file:text-sm file:font-medium file:text-foreground h-11 border-gray-600 bg-[#2d2937] text-white placeholder:text-gray-400 focus:border-violet-500 focus:ring-2 focus:ring-violet-500/50":
    "glass flex w-full rounded-lg px-4 py-2 text-base md:text-sm transition-all duration-300 focus-visible:outline-none focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary/50 disabled:cursor-not-allowed disabled:opacity-50 file:border-0 file:bg-transparent file:text-sm file:font-medium file:text-foreground h-11 border-gray-600 bg-[#2d2937] text-white placeholder:text-gray-400 focus:border-violet-500 focus:ring-2 focus:ring-violet-500/50",
  // The password field.
  "glass flex h-10 w-full rounded-lg px-4 py-2 text-base md:text-sm placeholder:text-muted-foreground/70 transition-all duration-300 focus-visible:outline-none focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary/50 disabled:cursor-not-allowed disabled:opacity-50 file:border-0 file:bg-transparent file:text-sm file:font-medium file:text-foreground h-11 border-gray-600 bg-[#2d2937] text-white placeholder:text-gray-400 focus:border-violet-500 focus:ring-2 focus:ring-violet-500/50 pr-11":
    "glass flex w-full rounded-lg px-4 py-2 text-base md:text-sm transition-all duration-300 focus-visible:outline-none focus-visible:border-primary focus-visible:ring-2 focus-visible:ring-primary/50 disabled:cursor-not-allowed disabled:opacity-50 file:border-0 file:bg-transparent file:text-sm file:font-medium file:text-foreground h-11 border-gray-600 bg-[#2d2937] text-white placeholder:text-gray-400 focus:border-violet-500 focus:ring-2 focus:ring-violet-500/50 pr-11",
  // The terms check box's label.
  "text-sm font-medium leading-none peer-disabled:cursor-not-allowed peer-disabled:opacity-70 text-sm text-gray-300":
    "font-medium peer-disabled:cursor-not-allowed peer-disabled:opacity-70 text-sm text-gray-300",
  // The sign-in button.
  "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-lg text-sm font-medium transition-all duration-300 hover:scale-105 active:scale-95 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 disabled:pointer-events-none disabled:opacity-50 [&_svg]:pointer-events-none [&_svg]:size-4 [&_svg]:shrink-0 glass bg-primary text-primary-foreground glow min-h-9 px-4 py-2 h-11 w-full bg-gradient-to-r from-violet-600 to-purple-600 text-white":
    "inline-flex items-center justify-center gap-2 whitespace-nowrap rounded-lg text-sm font-medium transition-all duration-300 hover:scale-105 active:scale-95 focus-visible:outline-none focus-visible:ring-2 focus-visible:ring-ring focus-visible:ring-offset-2 disabled:pointer-events-none disabled:opacity-50 [&_svg]:pointer-events-none [&_svg]:size-4 [&_svg]:shrink-0 glass glow min-h-9 px-4 py-2 h-11 w-full bg-gradient-to-r from-violet-600 to-purple-600 text-white",
};
