import { useQuery, useQueryClient } from "@tanstack/react-query";
import { LogOut } from "lucide-react";
import { useLocation } from "wouter";
import logoUrl from "@/assets/korvinel-logo.svg";
import { queryKeys } from "@/data/queryKeys";
import { Badge } from "@/ui/badge";
import {
  Sidebar,
  SidebarContent,
  SidebarFooter,
  SidebarGroup,
  SidebarGroupContent,
  SidebarGroupLabel,
  SidebarMenu,
  SidebarMenuButton,
  SidebarMenuItem,
} from "@/ui/sidebar";
import { Tooltip, TooltipContent, TooltipTrigger } from "@/ui/tooltip";
import { useAuth } from "../auth/AuthProvider";
import { Link } from "./Link";
import { countLowStock, navigationSlug, visibleNavigationGroups } from "./navigationGroups";
import { readPageAhead } from "./pageModules";

// The active entry: light violet (deep violet in dark mode), violet text and icon.
const ACTIVE_ENTRY_CLASSES =
  "data-[active=true]:bg-violet-100 data-[active=true]:font-medium data-[active=true]:text-violet-700 " +
  "data-[active=true]:hover:bg-violet-200 data-[active=true]:[&_svg]:text-violet-600 " +
  "dark:data-[active=true]:bg-violet-900/30 dark:data-[active=true]:text-violet-300";

/** The signed-in shell's navigation column. */
export function AppSidebar({ onLogout }: { onLogout: () => void }) {
  const [location] = useLocation();
  const { user } = useAuth();
  const client = useQueryClient();
  const { data: foodItems } = useQuery<unknown>({ queryKey: queryKeys.food });
  const counts = {
    lowStock: countLowStock(Array.isArray(foodItems) ? foodItems : null),
  };

  return (
    <Sidebar side="left" collapsible="offcanvas" variant="sidebar" className="border-r">
      <SidebarContent className="bg-sidebar">
        <div className="flex items-center gap-3 border-b border-gray-200 px-4 py-6 dark:border-gray-800">
          <img src={logoUrl} alt="Korvinel Gaming Logo" className="h-16 w-16 sm:h-20 sm:w-20" />
          <div>
            <div className="text-base font-bold sm:text-lg">Korvinel Gaming</div>
            <div className="text-xs text-gray-500">Admin Panel</div>
          </div>
        </div>
        {visibleNavigationGroups(user?.role).map((group) => (
          <SidebarGroup key={group.label}>
            <SidebarGroupLabel className="px-4 py-2 text-xs text-gray-500">
              {group.label}
            </SidebarGroupLabel>
            <SidebarGroupContent>
              <SidebarMenu>
                {group.items.map((item) => {
                  const slug = navigationSlug(item.title);
                  const active = location === item.url;
                  const count = item.countKey ? counts[item.countKey] : 0;
                  const Icon = item.icon;
                  return (
                    <SidebarMenuItem key={item.url}>
                      <Tooltip>
                        <TooltipTrigger asChild>
                          <SidebarMenuButton
                            asChild
                            isActive={active}
                            className={ACTIVE_ENTRY_CLASSES}
                          >
                            <Link
                              href={item.url}
                              data-testid={`link-${slug}`}
                              data-tour={`sidebar-${slug}`}
                              onMouseDown={(event) => {
                                // The page opens when the press ends: its reads start now.
                                if (event.button === 0) readPageAhead(item.url, client);
                              }}
                            >
                              <Icon />
                              <span>{item.title}</span>
                              {count > 0 && (
                                <Badge
                                  variant="secondary"
                                  className="ml-auto bg-violet-100 text-violet-700 dark:bg-violet-900/40 dark:text-violet-300"
                                  data-testid={`badge-${slug}-count`}
                                >
                                  {count}
                                </Badge>
                              )}
                            </Link>
                          </SidebarMenuButton>
                        </TooltipTrigger>
                        <TooltipContent side="right">{item.tooltip}</TooltipContent>
                      </Tooltip>
                    </SidebarMenuItem>
                  );
                })}
              </SidebarMenu>
            </SidebarGroupContent>
          </SidebarGroup>
        ))}
      </SidebarContent>
      <SidebarFooter>
        <SidebarMenu>
          <SidebarMenuItem>
            <Tooltip>
              <TooltipTrigger asChild>
                <SidebarMenuButton
                  data-testid="button-logout"
                  onClick={onLogout}
                  className="font-semibold text-red-600 hover:bg-red-50 hover:text-red-700 dark:text-red-400 dark:hover:bg-red-950/40"
                >
                  <LogOut />
                  <span>Logout</span>
                </SidebarMenuButton>
              </TooltipTrigger>
              <TooltipContent side="right">
                Sign out from your account and return to login page
              </TooltipContent>
            </Tooltip>
          </SidebarMenuItem>
        </SidebarMenu>
      </SidebarFooter>
    </Sidebar>
  );
}
