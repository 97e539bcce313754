// The charts' tooltip box in the interface theme's colours, for the chart
// library's Tooltip. Its own box is white whatever the mode, and its label
// takes the page's text colour, which in the dark mode is white as well.

import type { CSSProperties } from "react";

export const chartTooltipStyle: { contentStyle: CSSProperties; labelStyle: CSSProperties } = {
  contentStyle: {
    backgroundColor: "hsl(var(--popover))",
    border: "1px solid hsl(var(--border))",
    borderRadius: "0.375rem",
  },
  labelStyle: { color: "hsl(var(--popover-foreground))" },
};
