// "/status": the live seat board in a phone-sized column. Its contact texts
// are fixed placeholders ("-"), never made-up details; "Call Now" and
// "Directions" appear only with a phone and an address to use.

import { useState } from "react";
import {
  ChevronDown,
  ChevronUp,
  Clock,
  Loader2,
  Mail,
  MapPin,
  Navigation,
  Phone,
  RefreshCw,
} from "lucide-react";
import { getTime } from "@/app/clock/serverClock";
import { queryKeys } from "@/data/queryKeys";
import { liveCategoryIcon, liveFacilityIcon } from "./publicIcons";
import {
  liveBoardColour,
  mapsSearchLink,
  telLink,
  usePublicList,
  type AvailabilityRow,
  type PriceRow,
  type PublicFacility,
} from "./publicData";

export const BOARD = {
  businessName: "Korvinel Gaming",
  title: "Live Availability",
  subtitle: "Real-time status updated every 5 seconds",
  showPricing: true,
  contactTitle: "Korvinel Gaming Center",
  address: "-",
  phone: "-",
  hours: "-",
  email: "-",
  showFacilities: true,
  primary: "#a855f7",
} as const;

const usable = (text: string) => text.trim() !== "" && text.trim() !== "-";

function timeText(date: Date): string {
  return date.toLocaleTimeString("en-US", { hour: "2-digit", minute: "2-digit" });
}

export function LiveAvailabilityPage() {
  const status = usePublicList<AvailabilityRow>(queryKeys.publicStatus, true);
  const pricing = usePublicList<PriceRow>(queryKeys.consumerPricing);
  const facilities = usePublicList<PublicFacility>(queryKeys.consumerFacilities);
  const [pricingOpen, setPricingOpen] = useState(false);

  if (status.isLoading) {
    return (
      <div className="flex min-h-screen flex-col items-center justify-center gap-3 bg-white text-gray-700">
        <Loader2
          className="h-8 w-8 animate-spin"
          style={{ color: BOARD.primary }}
          aria-hidden="true"
        />
        Loading availability...
      </div>
    );
  }

  const updatedAt = status.query.dataUpdatedAt ? new Date(status.query.dataUpdatedAt) : getTime();
  const priceGroups: Array<{ category: string; rows: PriceRow[] }> = [];
  for (const row of BOARD.showPricing ? pricing.list : []) {
    let group = priceGroups.find((g) => g.category === row.category);
    if (!group) priceGroups.push((group = { category: row.category, rows: [] }));
    group.rows.push(row);
  }

  return (
    <div className="min-h-screen bg-gray-50 text-gray-900" data-testid="page-live-availability">
      <div className="mx-auto max-w-md space-y-4 p-4">
        <div className="flex items-center justify-between">
          <div className="flex items-center gap-2">
            <div
              className="flex h-9 w-9 items-center justify-center rounded-md font-bold text-white"
              style={{ backgroundColor: BOARD.primary }}
            >
              {BOARD.businessName.charAt(0)}
            </div>
            <div>
              <div className="font-semibold" data-testid="text-business-name">
                {BOARD.businessName}
              </div>
              <div className="text-xs text-gray-500" data-testid="text-updated">
                Updated {timeText(updatedAt)}
              </div>
            </div>
          </div>
          <button
            type="button"
            className="rounded-full border bg-white p-2"
            data-testid="button-refresh"
            aria-label="Refresh"
            onClick={() => void status.query.refetch()}
          >
            <RefreshCw className="h-4 w-4" aria-hidden="true" />
          </button>
        </div>

        <div>
          <h1
            className="text-2xl font-bold"
            style={{ color: BOARD.primary }}
            data-testid="text-header-title"
          >
            {BOARD.title}
          </h1>
          <p className="text-sm text-gray-500" data-testid="text-header-subtitle">
            {BOARD.subtitle}
          </p>
        </div>

        {status.list.map((row) => {
          const Icon = liveCategoryIcon(row.category);
          const percentage = Number(row.percentage) || 0;
          return (
            <div
              key={row.category}
              className="rounded-xl bg-white p-4 shadow-sm"
              data-testid={`card-device-${row.category}`}
            >
              <div className="flex items-center justify-between">
                <div className="flex items-center gap-3">
                  <div
                    className="flex h-10 w-10 items-center justify-center rounded-lg"
                    style={{ backgroundColor: `${BOARD.primary}15`, color: BOARD.primary }}
                  >
                    <Icon className="h-5 w-5" aria-hidden="true" />
                  </div>
                  <div>
                    <div className="font-semibold" data-testid={`text-category-${row.category}`}>
                      {row.category}
                    </div>
                    <div className="text-xs text-gray-500">{row.total} Total Stations</div>
                  </div>
                </div>
                <div className="text-right">
                  <div
                    className="text-3xl font-bold"
                    data-testid={`text-available-${row.category}`}
                  >
                    {row.available}
                  </div>
                  <div className="text-xs text-gray-500">Available</div>
                </div>
              </div>
              <div className="mt-3 flex justify-between text-sm">
                <span>Availability</span>
                <span>{percentage}%</span>
              </div>
              <div className="mt-1 h-2 rounded-full bg-gray-200">
                <div
                  className="h-2 rounded-full"
                  data-testid={`progress-${row.category}`}
                  style={{
                    width: `${Math.max(0, Math.min(100, percentage))}%`,
                    backgroundColor: liveBoardColour(percentage),
                  }}
                />
              </div>
              <div className="mt-2 flex items-center justify-between text-xs">
                <span className="flex items-center gap-1">
                  <span className="h-2 w-2 rounded-full bg-green-500" aria-hidden="true" />
                  Stations Available
                </span>
                <span
                  className="rounded-full px-2 py-0.5"
                  style={{ backgroundColor: `${BOARD.primary}20`, color: BOARD.primary }}
                  data-testid={`badge-status-${row.category}`}
                >
                  Live
                </span>
              </div>
            </div>
          );
        })}

        {priceGroups.length > 0 && (
          <div>
            <button
              type="button"
              className="flex w-full items-center justify-center gap-2 rounded-lg border bg-white p-3 font-medium"
              data-testid="button-toggle-pricing"
              onClick={() => setPricingOpen((open) => !open)}
            >
              View Pricing
              {pricingOpen ? (
                <ChevronUp className="h-4 w-4" aria-hidden="true" />
              ) : (
                <ChevronDown className="h-4 w-4" aria-hidden="true" />
              )}
            </button>
            {pricingOpen &&
              priceGroups.map((group) => (
                <div key={group.category} className="mt-2 rounded-lg bg-white p-3">
                  <div className="font-semibold">{group.category}</div>
                  {group.rows.map((row, index) => (
                    <div key={row.id ?? index} className="flex justify-between text-sm">
                      <span>{row.duration}</span>
                      <span>₹{row.price}</span>
                    </div>
                  ))}
                </div>
              ))}
          </div>
        )}

        <div className="space-y-2 rounded-xl bg-white p-4 shadow-sm">
          <h2 className="font-semibold" data-testid="text-contact-title">
            {BOARD.contactTitle}
          </h2>
          {(
            [
              ["Address", BOARD.address, "text-address", MapPin],
              ["Phone", BOARD.phone, "text-phone", Phone],
              ["Hours", BOARD.hours, "text-hours", Clock],
              ["Email", BOARD.email, "text-email", Mail],
            ] as const
          ).map(([label, value, testId, Icon]) => (
            <div key={label} className="flex items-start gap-2 text-sm">
              <Icon
                className="mt-0.5 h-4 w-4"
                style={{ color: BOARD.primary }}
                aria-hidden="true"
              />
              <div>
                <div className="text-xs text-gray-500">{label}</div>
                <div data-testid={testId}>{value}</div>
              </div>
            </div>
          ))}
          <div className="flex gap-2 pt-2">
            {usable(BOARD.phone) && (
              <a
                href={telLink(BOARD.phone)}
                className="flex flex-1 items-center justify-center gap-1 rounded-lg p-2 text-white"
                style={{ backgroundColor: BOARD.primary }}
                data-testid="button-call-now"
              >
                <Phone className="h-4 w-4" aria-hidden="true" />
                Call Now
              </a>
            )}
            {usable(BOARD.address) && (
              <a
                href={mapsSearchLink(BOARD.address)}
                target="_blank"
                rel="noreferrer noopener"
                className="flex flex-1 items-center justify-center gap-1 rounded-lg border p-2"
                data-testid="button-directions"
              >
                <Navigation className="h-4 w-4" aria-hidden="true" />
                Directions
              </a>
            )}
          </div>
        </div>

        {BOARD.showFacilities && facilities.list.length > 0 && (
          <div>
            <h2 className="mb-2 font-semibold">Facilities</h2>
            <div className="grid grid-cols-2 gap-2">
              {facilities.list.map((facility) => {
                const Icon = liveFacilityIcon(facility.icon);
                return (
                  <div
                    key={facility.id}
                    className="rounded-lg bg-white p-3"
                    data-testid={`card-facility-${facility.id}`}
                  >
                    <div
                      className="mb-2 flex h-8 w-8 items-center justify-center rounded-md"
                      style={{ backgroundColor: `${BOARD.primary}15`, color: BOARD.primary }}
                    >
                      <Icon className="h-4 w-4" aria-hidden="true" />
                    </div>
                    <div className="text-sm font-medium">{facility.name}</div>
                    <div className="text-xs text-gray-500">{facility.description}</div>
                  </div>
                );
              })}
            </div>
          </div>
        )}
        <p className="pt-4 text-center text-xs text-gray-400">Powered by {BOARD.businessName}</p>
      </div>
    </div>
  );
}
