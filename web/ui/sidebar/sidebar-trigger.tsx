import type { ComponentProps } from "react";
import { PanelLeft } from "lucide-react";
import { Button } from "@/ui/button";
import { mergeClassNames } from "@/ui/merge-class-names";
import { useSidebar } from "./use-sidebar";

export function SidebarTrigger({ className, onClick, ...props }: ComponentProps<typeof Button>) {
  const { toggleSidebar } = useSidebar();
  return (
    <Button
      data-sidebar="trigger"
      data-slot="sidebar-trigger"
      variant="ghost"
      size="icon"
      className={mergeClassNames("h-7 w-7", className)}
      onClick={(event) => {
        onClick?.(event);
        toggleSidebar();
      }}
      {...props}
    >
      <PanelLeft />
      <span className="sr-only">Toggle Sidebar</span>
    </Button>
  );
}
