// "/home": the café's public front page.

import type { LucideIcon } from "lucide-react";
import { Crown, Gamepad2, Gift, Lock, Zap } from "lucide-react";
import { queryKeys } from "@/data/queryKeys";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Skeleton } from "@/ui/skeleton";
import { AvailabilityLine } from "./AvailabilityBar";
import {
  hoursText,
  mailtoLink,
  telLink,
  usePublicList,
  usePublicRecord,
  type AvailabilityRow,
  type PublicCenterInfo,
} from "./publicData";

function FeatureCard(props: {
  title: string;
  text: string;
  icon: LucideIcon;
  colour: string;
  testId: string;
}) {
  const Icon = props.icon;
  return (
    <div
      className="-skew-x-2 rounded-lg border border-white/10 bg-white/5 p-4 transition-colors hover:bg-white/10"
      data-testid={props.testId}
    >
      <Icon className={`h-12 w-12 md:h-14 md:w-14 ${props.colour}`} aria-hidden="true" />
      <div className="mt-2 font-bold uppercase">{props.title}</div>
      <p className="text-sm text-muted-foreground">{props.text}</p>
    </div>
  );
}

export function ConsumerHomePage() {
  const info = usePublicRecord<PublicCenterInfo>(queryKeys.consumerCenterInfo);
  const availability = usePublicList<AvailabilityRow>(queryKeys.consumerAvailability, true);

  if (info.isLoading || availability.isLoading) {
    return (
      <div className="space-y-4 p-6">
        <Skeleton className="h-10 w-1/2" />
        <Skeleton className="h-32" />
        <Skeleton className="h-32" />
      </div>
    );
  }
  const center = info.record ?? {};
  const hours = hoursText(center);

  return (
    <div className="mx-auto max-w-5xl space-y-6 p-6" data-testid="page-consumer-home">
      <div>
        <h1 className="text-3xl font-bold" data-testid="text-center-name">
          {center.name || "Korvinel Gaming Center"}
        </h1>
        <p className="text-muted-foreground" data-testid="text-center-description">
          {center.description || "Experience the ultimate gaming destination"}
        </p>
      </div>

      <div className="space-y-3">
        <h2 className="text-xl font-semibold">Join the Korvinel Founders Club</h2>
        <p className="text-sm text-muted-foreground">Power Comes to Those Who Wait.</p>
        <div className="grid gap-3 md:grid-cols-2">
          <FeatureCard
            title="Early Access to the App"
            text="Be the first to book arenas and dominate leaderboards."
            icon={Zap}
            colour="text-green-400"
            testId="card-early-access"
          />
          <FeatureCard
            title="Founders Club Rewards"
            text="Get limited-edition merch, coins, and tournament invites."
            icon={Gift}
            colour="text-purple-400"
            testId="card-rewards"
          />
          <FeatureCard
            title="Founding Member Badge"
            text="Your tag will carry legacy. Forever."
            icon={Crown}
            colour="text-yellow-400"
            testId="card-badge"
          />
          <FeatureCard
            title="Private Discord Access"
            text="Strategize with top gamers and influencers before launch."
            icon={Lock}
            colour="text-cyan-400"
            testId="card-discord"
          />
        </div>
      </div>

      <Card data-testid="card-availability">
        <CardHeader>
          <CardTitle className="flex items-center gap-2">
            <Gamepad2 className="h-5 w-5" aria-hidden="true" />
            Real-Time Availability
          </CardTitle>
          <CardDescription>Check what&apos;s available right now</CardDescription>
        </CardHeader>
        <CardContent className="space-y-4">
          {availability.list.map((row) => (
            <AvailabilityLine key={row.category} row={row} />
          ))}
        </CardContent>
      </Card>

      <Card data-testid="card-contact-info">
        <CardHeader>
          <CardTitle>Contact Information</CardTitle>
          <CardDescription>Get in touch with us</CardDescription>
        </CardHeader>
        <CardContent className="space-y-3 text-sm">
          {center.address && (
            <div data-testid="info-address">
              <div className="font-medium">Address</div>
              {center.address}
            </div>
          )}
          {center.phone && (
            <div data-testid="info-phone">
              <div className="font-medium">Phone</div>
              <a href={telLink(center.phone)}>{center.phone}</a>
            </div>
          )}
          {center.email && (
            <div data-testid="info-email">
              <div className="font-medium">Email</div>
              <a href={mailtoLink(center.email)}>{center.email}</a>
            </div>
          )}
          {hours && (
            <div data-testid="info-hours">
              <div className="font-medium">Hours</div>
              <div className="whitespace-pre-line">{hours}</div>
            </div>
          )}
        </CardContent>
      </Card>
    </div>
  );
}
