export * from "./sidebar-constants";
export type { SidebarContextValue } from "./sidebar-context";
export { useIsMobile } from "./use-is-mobile";
export { useSidebar } from "./use-sidebar";
export { SidebarProvider, type SidebarProviderProps } from "./sidebar-provider";
export { Sidebar, type SidebarProps } from "./sidebar";
export { SidebarTrigger } from "./sidebar-trigger";
export {
  SidebarContent,
  SidebarFooter,
  SidebarGroup,
  SidebarGroupContent,
  SidebarGroupLabel,
} from "./sidebar-sections";
export {
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
  sidebarMenuButtonVariants,
  type SidebarMenuButtonProps,
} from "./sidebar-menu";
