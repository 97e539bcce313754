// A tab's content kept drawn while another tab is shown, so that showing the
// tab again shows its charts at once instead of drawing them anew. It is
// drawn the first time the tab is shown. While another tab is shown, its
// panel takes no room and the page's styling, layout and painting skip what
// is in it, which keeps the sizes it had: no size observer of a chart fires
// (display: none would tell them 0 x 0, and the charts would be drawn anew).

import { useState, type ReactNode } from "react";
import { mergeClassNames } from "@/ui/merge-class-names";
import { TabsContent } from "@/ui/tabs";

export function KeptTabContent({
  value,
  shown,
  className,
  children,
}: {
  value: string;
  /** Whether this tab is the one shown. */
  shown: boolean;
  className?: string;
  children: ReactNode;
}) {
  const [opened, setOpened] = useState(shown);
  if (shown && !opened) setOpened(true);
  if (!opened) return null;
  return (
    <TabsContent
      value={value}
      forceMount
      className={mergeClassNames(className, !shown && "m-0 [content-visibility:hidden]")}
      tabIndex={shown ? 0 : -1}
      aria-hidden={shown ? undefined : true}
    >
      {children}
    </TabsContent>
  );
}
