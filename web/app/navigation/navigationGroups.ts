import {
  BarChart3,
  Brain,
  Globe,
  History,
  LayoutDashboard,
  Package,
  Scale,
  ScrollText,
  Settings,
  FileText,
  UtensilsCrossed,
  Wallet,
  type LucideIcon,
} from "lucide-react";

export interface NavigationItem {
  title: string;
  url: string;
  icon: LucideIcon;
  tooltip: string;
  countKey?: "lowStock";
  adminOnly?: boolean;
}

export interface NavigationGroup {
  label: string;
  items: NavigationItem[];
}

export const navigationGroups: NavigationGroup[] = [
  {
    label: "Main Menu",
    items: [
      {
        title: "Dashboard",
        url: "/",
        icon: LayoutDashboard,
        tooltip: "Manage active bookings, view seat availability, and control gaming sessions",
      },
      {
        title: "History",
        url: "/history",
        icon: History,
        tooltip: "View past booking records and completed sessions",
      },
    ],
  },
  {
    label: "Operations",
    items: [
      {
        title: "Food",
        url: "/food",
        icon: UtensilsCrossed,
        tooltip: "Manage food menu items, pricing, and categories",
      },
      {
        title: "Inventory",
        url: "/inventory",
        icon: Package,
        tooltip: "Track food stock levels and get low stock alerts",
        countKey: "lowStock",
      },
      {
        title: "Expenses",
        url: "/expenses",
        icon: Wallet,
        tooltip: "Record and manage operational expenses",
      },
    ],
  },
  {
    label: "Management",
    items: [
      {
        title: "Website Profile",
        url: "/website-profile",
        icon: Globe,
        tooltip:
          "Manage your public cafe listing on Korvinel Cafe website - about, gallery, games, contact, amenities",
      },
      {
        title: "Analytics",
        url: "/analytics",
        icon: BarChart3,
        tooltip: "View detailed analytics with traffic predictions",
      },
      {
        title: "Reports",
        url: "/reports",
        icon: FileText,
        tooltip: "Generate revenue reports and view booking statistics",
      },
    ],
  },
  {
    label: "Tools",
    items: [
      {
        title: "Maintenance",
        url: "/ai-maintenance",
        icon: Brain,
        tooltip: "Predictive maintenance insights for devices",
      },
      {
        title: "Activity Logs",
        url: "/activity-logs",
        icon: ScrollText,
        tooltip: "View all administrative and staff actions audit trail",
      },
      {
        title: "Settings",
        url: "/settings",
        icon: Settings,
        tooltip: "Configure devices, pricing, and happy hours settings",
      },
      {
        title: "Terms & Conditions",
        url: "/terms",
        icon: Scale,
        tooltip: "View and manage service terms and conditions",
        adminOnly: true,
      },
    ],
  },
];

/** "Activity Logs" -> "activity-logs"; the sidebar's test ids and tour targets use it. */
export function navigationSlug(title: string): string {
  return title.toLowerCase().replace(/\s+/g, "-");
}

/** The groups a user of the given role sees; empty groups are dropped. */
export function visibleNavigationGroups(role: string | undefined): NavigationGroup[] {
  return navigationGroups
    .map((group) => ({
      ...group,
      items: group.items.filter((item) => !item.adminOnly || role !== "staff"),
    }))
    .filter((group) => group.items.length > 0);
}

/** Trackable food items at or below their minimum stock. */
export function countLowStock(
  items:
    | ReadonlyArray<{ category?: unknown; currentStock?: unknown; minStockLevel?: unknown }>
    | null
    | undefined,
): number {
  if (!Array.isArray(items)) return 0;
  return items.filter(
    (item) =>
      item.category === "trackable" && Number(item.currentStock) <= Number(item.minStockLevel),
  ).length;
}
